// Every code unit the shaper emits for the letters of its table, in every joining position, with
// digits and diacritics, has a glyph in the font the text components use by default (the
// merged shadda marks through its fallback).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/uikit/Font.h"
#include "platform/uikit/TextSettings.h"
#include "tests/rtl_text/ArabicTestLetters.h"
#include "ui/rtl_text/ArabicFixer.h"
#include "ui/rtl_text/ArabicTable.h"

namespace rtl_text_test {
namespace {

// Collects what the shaper emits; controls (the carriage returns it puts around brackets) are
// laid out as empty and need no glyph.
void Collect(const Text& shaped, std::set<char16_t>& emitted) {
  for (char16_t unit : shaped) {
    if (unit >= 0x20) emitted.insert(unit);
  }
}

std::set<char16_t> MissingGlyphs(const std::set<char16_t>& emitted) {
  auto font = uikit::Font::Load(uikit::TextSettings{}.font);
  std::set<char16_t> missing;
  for (char16_t unit : emitted) {
    if (!font || !font->HasGlyph(unit)) missing.insert(unit);
  }
  return missing;
}

TEST(FontCoverageTest, LettersInEveryPositionDigitsAndMarksHaveGlyphs) {
  std::set<char16_t> emitted;
  for (const auto& a : Zumrin::arabic_table_rows::kRows) {
    for (const auto& b : Zumrin::arabic_table_rows::kRows) {
      const char16_t x = static_cast<char16_t>(a.from), y = static_cast<char16_t>(b.from);
      Collect(Zumrin::ArabicFixer::Fix(Text{x, y, x, u' ', y}, false, false), emitted);
      Collect(Zumrin::ArabicFixer::Fix(Text{kBeh, x, y}, false, false), emitted);
    }
  }
  Collect(Zumrin::ArabicFixer::Fix(u"0123456789 (a) [b] <c>", false, true), emitted);
  Collect(Zumrin::ArabicFixer::Fix(u"0123456789 abc XYZ .,!?", false, false), emitted);
  for (char16_t mark = 0x064B; mark <= 0x0653; ++mark)
    Collect(Zumrin::ArabicFixer::Fix(Text{kBeh, mark, kBeh}, true, false, false), emitted);
  // A shadda and a short vowel merged into one mark.
  for (char16_t vowel : {kFatha, char16_t{0x064F}, kKasra})
    Collect(Zumrin::ArabicFixer::Fix(Text{kBeh, kShadda, vowel, kBeh}, true, true, false), emitted);
  // The joined forms of a dual-joining letter (one standing alone keeps its general code point),
  // every lam-alef form, the Arabic-Indic digits.
  for (char16_t unit = 0xFE90; unit <= 0xFE92; ++unit)
    EXPECT_TRUE(emitted.count(unit));
  for (char16_t unit = 0xFEF5; unit <= 0xFEFC; ++unit)
    EXPECT_TRUE(emitted.count(unit));
  for (char16_t unit = 0x0660; unit <= 0x0669; ++unit)
    EXPECT_TRUE(emitted.count(unit));
  for (char16_t unit = kShaddaFatha; unit <= kShaddaKasra; ++unit)
    EXPECT_TRUE(emitted.count(unit));
  EXPECT_EQ(MissingGlyphs(emitted), std::set<char16_t>{});
}

}  // namespace
}  // namespace rtl_text_test
