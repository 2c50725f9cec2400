#pragma once
// The line shaper: diacritics out, contextual forms and lam-alef ligatures, diacritics back in,
// then the line in display order.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/rtl_text/ArabicTable.h"
#include "ui/rtl_text/TashkeelLocation.h"

namespace Zumrin {

// The settings one shaping call works with.
struct ShapingOptions {
  bool showTashkeel;
  bool combineTashkeel;
  bool useHinduNumbers;
};

class ArabicFixerTool {
 public:
  // Stands in an alef's place once the alef is fused into a lam-alef ligature; never output.
  static constexpr char16_t kRemovedLetter = 0xFFFF;

  // Merging a shadda and a short vowel into one mark is the one setting kept between calls
  // (true until changed).
  static bool CombineTashkeel() { return Remembered().load(std::memory_order_relaxed); }
  static void SetCombineTashkeel(bool combine) {
    Remembered().store(combine, std::memory_order_relaxed);
  }

  // Appends the shaped line, in display order, to `out`. `runSpaces`, when given, gets the index in
  // `out` of every space that stands inside a left-to-right run (the words it joins read left to
  // right), in increasing order.
  static void FixLine(std::u16string_view line, const ShapingOptions& options, std::u16string& out,
                      std::vector<size_t>* runSpaces = nullptr);

  // Writes `text` without its diacritics to `stripped` and one record per mark to `records`.
  static void RemoveTashkeel(std::u16string_view text, bool combineTashkeel,
                             std::u16string& stripped, std::vector<TashkeelLocation>& records);
  // Writes `letters` with the recorded marks put back to `out`; every record is placed.
  static void ReturnTashkeel(std::u16string_view letters, std::span<const TashkeelLocation> records,
                             std::u16string& out);

  // The twelve diacritic code units: U+064B to U+0653 and the merged shadda marks.
  static bool IsTashkeel(char16_t c) {
    return (c >= 0x064B && c <= 0x0653) || (c >= 0xFC60 && c <= 0xFC62);
  }
  // True for every code unit that is not a letter of the mapping table: it is never reshaped.
  static bool IsIgnoredCharacter(char16_t ch) { return !ArabicTable::Contains(ch); }

  // Neighbour tests on the mapped letters of a line.
  static bool IsLeadingLetter(std::u16string_view letters, size_t index);
  static bool IsFinishingLetter(std::u16string_view letters, size_t index);
  static bool IsMiddleLetter(std::u16string_view letters, size_t index);

 private:
  static void ShapeLetters(std::u16string_view stripped, bool useHinduNumbers,
                           std::u16string& shaped);
  static void AppendInDisplayOrder(std::u16string_view shaped, std::u16string& run,
                                   std::u16string& out, std::vector<size_t>* runSpaces);

  // The remembered setting, a part of the shell context.
  static std::atomic<bool>& Remembered();
};

}  // namespace Zumrin
