#pragma once
// Shapes Arabic text for a plain left-to-right renderer: contextual letter forms, lam-alef
// ligatures, diacritics dropped or kept, and each line turned into display order.

#include <string>
#include <string_view>
#include <vector>

#include "ui/rtl_text/ArabicFixerTool.h"

namespace Zumrin {

class ArabicFixer {
 public:
  // Fix(text, false, false); an empty text gives the empty text.
  static std::u16string Fix(const std::u16string& text);
  // An absent text gives the empty text.
  static std::u16string Fix(const std::u16string* text);
  // Shapes one or more lines ("\n" separated, each shaped by itself).
  static std::u16string Fix(const std::u16string& text, bool showTashkeel, bool useHinduNumbers);
  // Remembers `combineTashkeel` for later calls, then shapes like the form above.
  static std::u16string Fix(const std::u16string& text, bool showTashkeel, bool combineTashkeel,
                            bool useHinduNumbers);
  // rtl: Fix(text). Otherwise words whose middle code unit is a lower-case letter are kept as
  // they are and the words between them are shaped together; each word is followed by a space.
  static std::u16string Fix(const std::u16string& text, bool rtl);
  // Shapes text holding "<color=#...>" ... "</color>" tags without shaping the tags. Every space
  // is removed first.
  static std::u16string ArabicWithColor(const std::u16string& text);

  // Fix(text, false, useHinduNumbers) written to `out`, for the word wrapping: `runSpaces` gets the
  // index in `out` of every space that joins two words of one left-to-right run, in order.
  static void FixForWrapping(std::u16string_view text, bool useHinduNumbers, std::u16string& out,
                             std::vector<size_t>& runSpaces);

 private:
  static std::u16string Shape(std::u16string_view text, const ShapingOptions& options);
  static void Shape(std::u16string_view text, const ShapingOptions& options, std::u16string& out,
                    std::vector<size_t>* runSpaces);
  // Each "(" and ")" becomes carriage return, bracket, carriage return.
  static void InsertEmptyCharByBrackets(std::u16string_view text, std::u16string& out);
};

}  // namespace Zumrin
