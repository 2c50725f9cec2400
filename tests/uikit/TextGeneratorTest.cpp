#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/uikit/Font.h"
#include "platform/uikit/FreeTypeFont.h"
#include "platform/uikit/TextGenerator.h"

namespace {

using uikit::HorizontalWrapMode;
using uikit::TextAnchor;
using uikit::TextGenerationSettings;
using uikit::TextGenerator;
using uikit::VerticalWrapMode;

// Every glyph 10 wide, lines 10 high.
TextGenerationSettings Fixed(float width, float height = 1000) {
  TextGenerationSettings settings;
  settings.font = std::make_shared<uikit::FixedMetricsFont>();
  settings.fontSize = 10;
  settings.generationExtents = {width, height};
  return settings;
}

std::vector<int> LineStarts(const TextGenerator& generator) {
  std::vector<int> starts;
  for (const auto& line : generator.lines())
    starts.push_back(line.startCharIdx);
  return starts;
}

TEST(TextGeneratorTest, OneQuadPerCodeUnitAndALinePerHardBreak) {
  TextGenerator generator;
  ASSERT_TRUE(generator.Populate(u"ab\ncd", Fixed(100)));
  EXPECT_EQ(generator.characterCount(), 5);
  EXPECT_EQ(generator.verts().size(), 20u);
  EXPECT_EQ(LineStarts(generator), (std::vector<int>{0, 3}));
  EXPECT_EQ(generator.characters()[2].charWidth, 0);  // the line feed
  EXPECT_FLOAT_EQ(generator.characters()[4].cursorPos.x - generator.characters()[3].cursorPos.x,
                  10);
  // Quad of "b": top-left, top-right, bottom-right, bottom-left over its advance and its line.
  const auto& v = generator.verts();
  EXPECT_FLOAT_EQ(v[4].position.x, -40);
  EXPECT_FLOAT_EQ(v[5].position.x, -30);
  EXPECT_FLOAT_EQ(v[6].position.y, v[4].position.y - 10);
  EXPECT_FLOAT_EQ(v[7].position.x, -40);
}

TEST(TextGeneratorTest, SoftBreaksAfterSpacesAndInsideWordsWiderThanTheBox) {
  struct Case {
    std::u16string text;
    float width;
    std::vector<int> starts;
  };
  const Case cases[] = {
      {u"aa bb cc", 50, {0, 6}},     // "aa bb " | "cc": the space hangs
      {u"aa bb cc", 20, {0, 3, 6}},  // one word per line
      {u"abcdef", 25, {0, 2, 4}},    // cut between code units
      {u"a abcdef", 30, {0, 2, 5}},  // the long word starts its own line, then is cut
      {u"abc", 5, {0, 1, 2}},        // a glyph wider than the box still takes a line
      {u"aa  \n bb", 30, {0, 5}},    // a hard break ends the line; leading spaces stay
      {u"\U0001F600a", 10, {0, 2}},  // a surrogate pair is never cut
  };
  for (const Case& c : cases) {
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate(c.text, Fixed(c.width)));
    EXPECT_EQ(LineStarts(generator), c.starts) << "width " << c.width;
    EXPECT_EQ(generator.characterCount(), static_cast<int>(c.text.size()));
  }
}

TEST(TextGeneratorTest, WrappedLinesStayInsideEveryBoxWidth) {
  const std::u16string text = u"one two three 2026 fourteen a bb ccc dddd eeeee ffffff ggggggg";
  for (int glyphs = 1; glyphs <= 80; ++glyphs) {
    TextGenerator generator;
    const float width = glyphs * 10.0f;
    ASSERT_TRUE(generator.Populate(text, Fixed(width)));
    ASSERT_EQ(generator.characterCount(), static_cast<int>(text.size()));
    const auto& lines = generator.lines();
    std::u16string previous;
    for (size_t j = 0; j < lines.size(); ++j) {
      const size_t start = lines[j].startCharIdx;
      const size_t end = j + 1 < lines.size() ? lines[j + 1].startCharIdx : text.size();
      std::u16string line = text.substr(start, end - start);
      while (!line.empty() && line.back() == u' ')
        line.pop_back();
      EXPECT_TRUE(line.size() * 10 <= width || line.size() == 1)
          << "width " << glyphs << " line " << j;
      // A break inside a word only cuts a word that had a line to itself.
      if (j > 0 && text[start - 1] != u' ') {
        EXPECT_EQ(previous.find(u' '), std::u16string::npos) << "width " << glyphs;
      }
      previous = line;
    }
  }
}

TEST(TextGeneratorTest, AlignmentPlacesLinesInTheBox) {
  struct Case {
    TextAnchor anchor;
    float x, top;
  };
  // "ab" is 20 wide and 10 high in a 100 x 100 box centred on its pivot.
  const Case cases[] = {
      {TextAnchor::UpperLeft, -50, 50},
      {TextAnchor::UpperCenter, -10, 50},
      {TextAnchor::MiddleRight, 30, 5},
      {TextAnchor::LowerCenter, -10, -40},
  };
  for (const Case& c : cases) {
    TextGenerationSettings settings = Fixed(100, 100);
    settings.textAnchor = c.anchor;
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate(u"ab", settings));
    EXPECT_FLOAT_EQ(generator.characters()[0].cursorPos.x, c.x);
    EXPECT_FLOAT_EQ(generator.lines()[0].topY, c.top);
  }
}

TEST(TextGeneratorTest, TruncatingBoxDropsTheLinesBelowIt) {
  TextGenerator generator;
  ASSERT_TRUE(generator.Populate(u"a\nb\nc", Fixed(100, 25)));
  EXPECT_EQ(generator.lineCount(), 2);
  EXPECT_EQ(generator.characterCount(), 4);  // "a\nb\n"
  TextGenerationSettings overflow = Fixed(100, 25);
  overflow.verticalOverflow = VerticalWrapMode::Overflow;
  ASSERT_TRUE(generator.Populate(u"a\nb\nc", overflow));
  EXPECT_EQ(generator.lineCount(), 3);
}

TEST(TextGeneratorTest, PreferredSizes) {
  TextGenerationSettings settings = Fixed(0, 0);
  EXPECT_FLOAT_EQ(TextGenerator::GetPreferredWidth(u"ab\nabcd  ", settings), 40);
  EXPECT_FLOAT_EQ(TextGenerator::GetPreferredHeight(u"ab\nabcd", settings), 20);
  settings.generationExtents = {20, 0};
  EXPECT_FLOAT_EQ(TextGenerator::GetPreferredWidth(u"aa bb cc", settings), 80);  // never wraps
  EXPECT_FLOAT_EQ(TextGenerator::GetPreferredHeight(u"aa bb cc", settings), 30);
  settings.lineSpacing = 2;
  EXPECT_FLOAT_EQ(TextGenerator::GetPreferredHeight(u"aa bb cc", settings), 50);
  EXPECT_FLOAT_EQ(TextGenerator::GetPreferredHeight(u"", settings), 0);
}

TEST(TextGeneratorTest, BoxesAndFontsThatCannotLayOutGiveNothing) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    TextGenerationSettings settings;
  };
  TextGenerationSettings noFont = Fixed(100);
  noFont.font = nullptr;
  TextGenerationSettings zeroSize = Fixed(100);
  zeroSize.fontSize = 0;
  TextGenerationSettings negativeSize = Fixed(100);
  negativeSize.fontSize = -3;
  const Case cases[] = {
      {"no font", noFont},         {"font size 0", zeroSize},     {"font size -3", negativeSize},
      {"width 0", Fixed(0)},       {"width -5", Fixed(-5)},       {"width NaN", Fixed(kNaN)},
      {"height 0", Fixed(100, 0)}, {"height -1", Fixed(100, -1)},
  };
  for (const Case& c : cases) {
    TextGenerator generator;
    EXPECT_FALSE(generator.Populate(u"ab cd", c.settings)) << c.name;
    EXPECT_EQ(generator.characterCount(), 0) << c.name;
    EXPECT_TRUE(generator.verts().empty()) << c.name;
  }
  EXPECT_EQ(TextGenerator::GetPreferredWidth(u"ab", noFont), 0);
  EXPECT_EQ(TextGenerator::GetPreferredHeight(u"ab", zeroSize), 0);
}

TEST(TextGeneratorTest, LoneSurrogatesTakeNoRoom) {
  const std::u16string text = {u'a', 0xD800, u'b', 0xDC00, 0xDBFF};
  TextGenerator generator;
  ASSERT_TRUE(generator.Populate(text, Fixed(100)));
  EXPECT_EQ(generator.characterCount(), 5);
  EXPECT_EQ(generator.characters()[1].charWidth, 0);
  EXPECT_EQ(generator.characters()[3].charWidth, 0);
  EXPECT_EQ(generator.characters()[4].charWidth, 0);
  EXPECT_FLOAT_EQ(TextGenerator::GetPreferredWidth(text, Fixed(0)), 20);
}

TEST(TextGeneratorTest, InstalledFontMeasuresAndRendersItsGlyphs) {
  auto font = uikit::Font::Load("DejaVuSans");
  ASSERT_TRUE(font);
  EXPECT_EQ(uikit::Font::Load("DejaVuSans"), font);  // loaded once
  EXPECT_GT(font->Advance(u'W', 20), font->Advance(u'i', 20));
  EXPECT_FLOAT_EQ(font->Advance(u'W', 40), 2 * font->Advance(u'W', 20));
  EXPECT_GT(font->LineHeight(20), 20);
  EXPECT_TRUE(font->HasGlyph(0xFEFB));  // lam-alef
  EXPECT_FALSE(font->HasGlyph(0xE000));
  const uikit::GlyphBitmap glyph = font->Render(u'A', 32);
  EXPECT_GT(glyph.width, 10);
  EXPECT_GT(glyph.top, 15);
  int inked = 0;
  for (uint8_t c : glyph.coverage)
    inked += c > 128;
  EXPECT_GT(inked, 20);
  EXPECT_TRUE(font->Render(u'A', 0).coverage.empty());
  EXPECT_TRUE(font->Render(u'A', 100000).coverage.empty());  // no giant bitmap
  for (const char* name : {"", "NoSuchFont", "../dejavu/DejaVuSans", "/etc/passwd"})
    EXPECT_FALSE(uikit::Font::Load(name)) << name;
}

TEST(TextGeneratorTest, GlyphsAFontLacksComeFromItsFallback) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  auto plain = uikit::FreeTypeFont::Open(dejavu);
  auto fallback =
      uikit::FreeTypeFont::Open("/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf");
  ASSERT_TRUE(plain && fallback);
  auto font = uikit::FreeTypeFont::Open(dejavu, fallback);
  constexpr char32_t kShaddaFatha = 0xFC60;
  EXPECT_FALSE(plain->HasGlyph(kShaddaFatha));
  EXPECT_TRUE(font->HasGlyph(kShaddaFatha));
  EXPECT_FALSE(font->HasGlyph(0xE000));  // in neither
  // A borrowed glyph advances and draws as in the fallback; the font's own glyphs, also those the
  // fallback has too, stay its own.
  EXPECT_NEAR(font->Advance(kShaddaFatha, 40), fallback->Advance(kShaddaFatha, 40), 0.05);
  const uikit::GlyphBitmap borrowed = font->Render(kShaddaFatha, 32);
  EXPECT_FALSE(borrowed.coverage.empty());
  EXPECT_EQ(borrowed.coverage, fallback->Render(kShaddaFatha, 32).coverage);
  for (const char32_t own : {char32_t{'W'}, char32_t{0xFEFB}}) {
    EXPECT_FLOAT_EQ(font->Advance(own, 40), plain->Advance(own, 40));
    EXPECT_EQ(font->Render(own, 32).coverage, plain->Render(own, 32).coverage);
  }
  EXPECT_FLOAT_EQ(font->LineHeight(40), plain->LineHeight(40));
  EXPECT_TRUE(uikit::Font::Load("DejaVuSans")->HasGlyph(kShaddaFatha));
}

}  // namespace
