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

// Mixed Arabic, digits and Latin, words of 1 to 11 code units.
Text MixedText() {
  const Text arabic[] = {kWord1,
                         kWord2,
                         kWord3,
                         {kLam, kAlef, kMeem},
                         {kBeh, kAlef, kBeh},
                         {kTeh, kTeh, kTeh, kTeh, kTeh, kTeh, kTeh, kTeh, kTeh, kTeh, kTeh}};
  const Text others[] = {u"2026", u"abc", u"Zumrin", u"7", u"x1y2", u"fourteen"};
  Text out;
  for (int i = 0; i < 40; ++i) {
    if (!out.empty()) out += u' ';
    out += i % 3 == 2 ? others[i % 6] : arabic[(i * 7) % 6];
  }
  return out;
}

std::vector<Text> Tokens(const Text& line) {
  std::vector<Text> tokens;
  size_t start = 0;
  while (start <= line.size()) {
    const size_t end = std::min(line.find(u' ', start), line.size());
    tokens.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return tokens;
}

TEST_F(TextLayoutTest, WrappingInvariantsAtEveryBoxWidth) {
  const Text source = MixedText();
  const Text shaped = Zumrin::ArabicFixer::Fix(source, false, false);
  // Reading order: the shaped line is in display order, its first word at the right end.
  std::vector<Text> words = Tokens(shaped);
  std::reverse(words.begin(), words.end());
  Text units = shaped;
  std::erase(units, u' ');
  std::sort(units.begin(), units.end());

  for (int box = 1; box <= 80; ++box) {
    const Text out = Layout(source, static_cast<float>(box));
    SCOPED_TRACE("box " + std::to_string(box));
    // No code unit lost or doubled.
    Text kept = out;
    std::erase(kept, u'\n');
    std::erase(kept, u' ');
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept, units);

    // Read back in reading order: lines top to bottom, words right to left; an overlong word's
    // pieces are lines of their own, top to bottom.
    std::vector<Text> read;
    Text pieces;
    size_t next = 0;  // the word expected next
    const std::vector<Text> lines = [&] {
      std::vector<Text> all;
      size_t start = 0;
      while (start <= out.size()) {
        const size_t end = std::min(out.find(u'\n', start), out.size());
        all.push_back(out.substr(start, end - start));
        start = end + 1;
      }
      return all;
    }();
    for (const Text& line : lines) {
      ASSERT_FALSE(line.empty());
      ASSERT_TRUE(line.size() <= static_cast<size_t>(box) || line.size() == 1) << Hex(line);
      ASSERT_LT(next, words.size());
      if (words[next].size() > static_cast<size_t>(box)) {
        pieces += line;  // digits and Latin keep their order across the cut
        ASSERT_EQ(words[next].compare(0, pieces.size(), pieces), 0) << Hex(line);
        if (pieces.size() == words[next].size()) {
          pieces.clear();
          ++next;
        }
        continue;
      }
      std::vector<Text> tokens = Tokens(line);
      for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        ASSERT_LT(next, words.size());
        ASSERT_EQ(Hex(*it), Hex(words[next])) << "word " << next;
        ++next;
      }
    }
    EXPECT_EQ(next, words.size());
    // The first line holds the first words.
    const Text& first = lines.front();
    if (words[0].size() <= static_cast<size_t>(box)) {
      EXPECT_TRUE(first.ends_with(words[0]));
    } else {
      EXPECT_TRUE(words[0].starts_with(first));
    }
  }
}

}  // namespace
}  // namespace rtl_text_test
