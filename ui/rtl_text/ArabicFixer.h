#pragma once
// Shapes Arabic text for a plain left-to-right renderer: contextual letter forms, lam-alef
// ligatures, diacritics dropped or kept, and each line turned into display order.

#include <string>
#include <string_view>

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

 private:
  static std::u16string Shape(std::u16string_view text, const ShapingOptions& options);
  // Each "(" and ")" becomes carriage return, bracket, carriage return.
  static void InsertEmptyCharByBrackets(std::u16string_view text, std::u16string& out);
};

}  // namespace Zumrin
