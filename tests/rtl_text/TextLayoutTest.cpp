#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/rtl_text/ArabicTestLetters.h"
#include "tests/rtl_text/TextLayoutFixture.h"
#include "ui/rtl_text/ArabicFixer.h"

namespace rtl_text_test {
namespace {

// Three Arabic words and their shaped forms (display order inside each word).
const Text kWord1 = {kBeh, kBeh};        // FE90 FE91
const Text kWord2 = {kTeh, kBeh, kTeh};  // teh final, beh medial, teh initial
const Text kWord3 = {kMeem, kMeem, kMeem, kMeem};
const Text kShaped1 = {kBehFinal, kBehInitial};
const Text kShaped2 = {0xFE96, kBehMedial, 0xFE97};
const Text kShaped3 = {0xFEE2, 0xFEE4, 0xFEE4, 0xFEE3};

Text Join(std::initializer_list<Text> parts, char16_t separator) {
  Text out;
  for (const Text& part : parts) {
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

class TextLayoutTest : public TextLayoutFixture {};

TEST_F(TextLayoutTest, WordsFillLinesInReadingOrderEachLineInDisplayOrder) {
  const Text source = Join({kWord1, kWord2, kWord3}, u' ');
  struct Case {
    float box;
    Text expected;
  };
  const Case cases[] = {
      // Everything fits: one line, display order, single spaces, no line feed.
      {20, Join({kShaped3, kShaped2, kShaped1}, u' ')},
      // Words 1 and 2 fit together (2 + 1 + 3 glyphs), word 3 goes below.
      {6, Join({kShaped2 + u" " + kShaped1, kShaped3}, u'\n')},
      // The space counts: 2 + 1 + 3 glyphs do not fit in 5.
      {5, Join({kShaped1, kShaped2, kShaped3}, u'\n')},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hex(Layout(source, c.box)), Hex(c.expected)) << c.box;
}

TEST_F(TextLayoutTest, LatinRunCutOverTwoLinesKeepsItsOrder) {
  // Reading order: word 1, "abc def", word 2; "abc" ends the first line, "def" starts the next.
  const Text source = Join({kWord1, u"abc", u"def", kWord2}, u' ');
  EXPECT_EQ(Hex(Layout(source, 7)), Hex(u"abc " + kShaped1 + u"\n" + kShaped2 + u" def"));
  // On one line the run reads left to right between the Arabic words.
  EXPECT_EQ(Hex(Layout(source, 20)), Hex(kShaped2 + u" abc def " + kShaped1));
}

TEST_F(TextLayoutTest, SpacesRunsCountAsOneSeparatorAndEndsVanish) {
  const Text spaced = u"  " + kWord1 + u"   " + kWord2 + u"  ";
  EXPECT_EQ(Hex(Layout(spaced, 20)), Hex(kShaped2 + u" " + kShaped1));
}

TEST_F(TextLayoutTest, OverlongWordIsCutIntoLinesWhereItStands) {
  // Reading order: word 1, "abcdefgh", word 2. In a box of 4 glyphs with the font size (one
  // glyph) added, each piece of the Latin word holds 3 code units.
  const Text source = Join({kWord1, u"abcdefgh", kWord2}, u' ');
  EXPECT_EQ(Hex(Layout(source, 4)), Hex(Join({kShaped1, u"abc", u"def", u"gh", kShaped2}, u'\n')));
}

TEST_F(TextLayoutTest, FixedHeightSkipsEmptySourceLinesAndFitsTheHeight) {
  auto text = MakeText(20);
  Utils::AutoTypeSetTextComponentFixedHeightOnlyAr(*text, kWord1 + u"\n\n" + kWord2, false);
  EXPECT_EQ(Hex(text->text()), Hex(kShaped1 + u"\n" + kShaped2));
  EXPECT_FLOAT_EQ(text->transform()->sizeDelta.y, 20);
}

TEST_F(TextLayoutTest, ArabicIndicDigitsOnRequest) {
  EXPECT_EQ(Hex(Layout(u"12", 20, true)), Hex(Text{0x0661, 0x0662}));
  EXPECT_EQ(Layout(u"12", 20, false), u"12");
}

TEST_F(TextLayoutTest, ComponentsThatCannotLayOutKeepTheirText) {
  struct Case {
    const char* name;
    float box;
    int fontSize;
    bool font;
  };
  const Case cases[] = {
      {"box 0", 0, 10, true},         {"box -5", -0.5f, 10, true}, {"font size 0", 10, 0, true},
      {"font size -1", 10, -1, true}, {"no font", 10, 10, false},
  };
  for (const Case& c : cases) {
    auto text = MakeText(c.box, u"old");
    uikit::TextSettings settings = text->settings();
    settings.fontSize = c.fontSize;
    if (!c.font) settings.font = "";
    text->SetSettings(settings);
    if (!c.font) text->SetFont(nullptr);
    Utils::AutoTypeSetTextComponentFixedHeightOnlyAr(*text, kWord1, false);
    EXPECT_EQ(text->text(), u"old") << c.name;
    EXPECT_FLOAT_EQ(text->transform()->sizeDelta.y, 55) << c.name;
  }
  auto text = MakeText(10, u"old");
  Utils::AutoTypeSetTextComponentFixedHeightOnlyAr(*text, u"", false);
  EXPECT_EQ(text->text(), u"old");
}

TEST_F(TextLayoutTest, LoneSurrogatesPassThroughWithoutLoss) {
  const Text source = {kBeh, 0xD800, u' ', 0xDC00, u'a', u' ', 0xDBFF};
  for (float box : {1.0f, 2.0f, 3.0f, 10.0f}) {
    Text out = Layout(source, box);
    std::erase(out, u'\n');
    std::erase(out, u' ');
    EXPECT_EQ(out.size(), 5u) << box;
    for (char16_t unit : {char16_t{0xD800}, char16_t{0xDC00}, char16_t{0xDBFF}})
      EXPECT_NE(out.find(unit), Text::npos) << box;
  }
}

TEST_F(TextLayoutTest, SplitByWidthCutsBetweenCharacters) {
  struct Case {
    Text word;
    float width;
    Text expected;
    int lines;
  };
  const Case cases[] = {
      {u"abcdefgh", 40, u"abc\ndef\ngh", 3},
      {u"abc", 0, u"a\nb\nc", 3},  // nothing fits: one character per line, none empty
      {u"a\U0001F600b", 20, u"a\n\U0001F600\nb", 3},  // the pair stays whole
      {u"", 40, u"", 0},
  };
  auto text = MakeText(4);
  for (const Case& c : cases) {
    int lines = -1;
    EXPECT_EQ(Utils::StringSplitTextComponentToLineFromWidth(*text, c.word, c.width, lines),
              c.expected);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(TextLayoutTest, SplitWordsAndReverseRanges) {
  using Words = std::vector<std::u16string>;
  EXPECT_EQ(Utils::StringSplitToWordsFromBlankSpace(u"  a\tb  c "), (Words{u"a\tb", u"c"}));
  EXPECT_EQ(Utils::StringSplitToWordsFromBlankSpace(u"   "), Words{});
  const std::vector<char> abcd = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(Utils::AntiSortArray(abcd, 1, 2), (std::vector<char>{'c', 'b'}));
  EXPECT_EQ(Utils::AntiSortArray(abcd, 2, 1), std::vector<char>{});
  EXPECT_EQ(Utils::AntiSortArray(abcd, -3, 10), (std::vector<char>{'d', 'c', 'b', 'a'}));
}

TEST_F(TextLayoutTest, MeasuresAreThePreferredSizesWithoutWrapping) {
  auto text = MakeText(2, u"ab cd\nefghij");
  text->SetPixelsPerUnit(2);
  EXPECT_FLOAT_EQ(Utils::GetTextContextWidth(*text), 30);
  EXPECT_FLOAT_EQ(Utils::GetTextContextHeight(*text), 10);
}

// Mixed Arabic, digits and Latin in reading order, words of 1 to 11 code units; the Latin and
// digit words stand in runs of up to three, and a comma ends a run.
std::vector<Text> MixedWords() {
  const std::vector<Text> phrases[] = {
      {kWord1},
      {u"abc", u"Zumrin", u"2026"},
      {kWord2, {kLam, kAlef, kMeem}},
      {u"x1y2", u"7"},
      {kWord3},
      {u"fourteen"},
      {{kBeh, kAlef, kBeh}},
      {u"Hello,", u"world"},
      {{kTeh, kTeh, kTeh, kTeh, kTeh, kTeh, kTeh, kTeh, kTeh, kTeh, kTeh}},
      {u"v2.5", u"beta", u"12345678901"},
  };
  std::vector<Text> words;
  for (int round = 0; round < 3; ++round) {
    for (const auto& phrase : phrases)
      words.insert(words.end(), phrase.begin(), phrase.end());
  }
  return words;
}

Text Shape(const Text& text) {
  return Zumrin::ArabicFixer::Fix(text, false, false);
}

std::vector<Text> SplitAt(const Text& text, char16_t separator) {
  std::vector<Text> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(separator, start), text.size());
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

Text Sorted(Text text) {
  std::erase(text, u'\n');
  std::erase(text, u' ');
  std::sort(text.begin(), text.end());
  return text;
}

class WrappingInvariantsTest : public TextLayoutFixture {
 protected:
  // Lays the words out at `box` and reads the result back line by line: each line shows the next
  // words in reading order exactly as shaping those words alone shows them (so a run of Latin and
  // digit words cut over two lines keeps its order); a word wider than the box comes in pieces of
  // its own, each fitting with the font size added or a single character.
  void Check(engine::Ref<uikit::Text> text, float box) {
    const std::vector<Text> words = MixedWords();
    Text source;
    for (const Text& word : words)
      source += (source.empty() ? u"" : u" ") + word;
    text->transform()->sizeDelta.x = box;
    Utils::AutoTypeSetTextComponentFixedHeightOnlyAr(*text, source, false);
    const Text out = text->text();
    const float height = text->transform()->sizeDelta.y;
    SCOPED_TRACE("box " + std::to_string(box));
    ASSERT_EQ(Sorted(out), Sorted(Shape(source)));  // no code unit lost or doubled
    EXPECT_FLOAT_EQ(height, text->preferredHeight());

    auto scratch = MakeText(1);
    scratch->SetFont(text->font());
    scratch->SetSettings(text->settings());
    const auto width = [&](const Text& line) {
      scratch->SetText(line);
      return Utils::GetTextContextWidth(*scratch);
    };
    const float fontSize = static_cast<float>(text->fontSize());
    size_t next = 0;  // the word expected next
    Text pieces;      // of an overlong word so far
    for (const Text& line : SplitAt(out, u'\n')) {
      ASSERT_FALSE(line.empty());
      ASSERT_LT(next, words.size());
      const Text shapedWord = Shape(words[next]);
      if (width(shapedWord) > box) {
        EXPECT_TRUE(width(line) + fontSize <= box + 1e-3f || line.size() == 1) << Hex(line);
        pieces += line;
        ASSERT_EQ(shapedWord.compare(0, pieces.size(), pieces), 0) << Hex(line);
        if (pieces.size() == shapedWord.size()) {
          pieces.clear();
          ++next;
        }
        continue;
      }
      const size_t count = SplitAt(line, u' ').size();
      ASSERT_LE(next + count, words.size()) << Hex(line);
      Text lineSource;
      for (size_t k = next; k < next + count; ++k)
        lineSource += (k > next ? u" " : u"") + words[k];
      ASSERT_EQ(Hex(line), Hex(Shape(lineSource))) << "words from " << next;
      EXPECT_LE(width(line), box + 1e-3f) << Hex(line);
      next += count;
    }
    EXPECT_EQ(next, words.size());
  }
};

TEST_F(WrappingInvariantsTest, AtEveryBoxWidthWithFixedMetrics) {
  auto text = MakeText(1);
  for (int glyphs = 1; glyphs <= 80; ++glyphs)
    Check(text, glyphs * kGlyph);
}

TEST_F(WrappingInvariantsTest, AtEveryBoxWidthWithTheInstalledFont) {
  auto text = MakeText(1);
  text->SetFont(nullptr);
  uikit::TextSettings settings;
  settings.fontSize = 24;
  text->SetSettings(settings);
  ASSERT_TRUE(text->font());
  for (int glyphs = 1; glyphs <= 80; ++glyphs)
    Check(text, glyphs * 13.0f);  // about one glyph of this size each
}

}  // namespace
}  // namespace rtl_text_test
