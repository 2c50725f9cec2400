/*
 * Checks the shaper against tables of input and expected display text, then its special entry
 * points one by one. Each ShapeCase row names a Form, Shape turns that into a call of the matching
 * Fix overload, and one parameterised test compares the results for all three tables. Separate
 * tests cover empty input, stray code units, the space indexes needed for wrapping, the tashkeel
 * setting that outlives a call, and colour tags. Expected text is in display order, so its first
 * unit is the leftmost on screen.
 */
#include "ui/rtl_text/ArabicFixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/ShellContext.h"
#include "tests/rtl_text/ArabicTestLetters.h"

namespace rtl_text_test {
namespace {

using Zumrin::ArabicFixer;
using Zumrin::ArabicFixerTool;

// Selects the Fix overload. The overloads differ only in their bools, whose meaning depends on how
// many are passed, so rows name a form instead of listing flags.
enum class Form { Fix, ShowTashkeel, HinduNumbers, LeftToRight };

struct ShapeCase {
  const char* name;
  Text input;
  Form form;
  Text expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of a dump
// of its bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

Text Shape(const ShapeCase& c) {
  switch (c.form) {
    case Form::Fix:
      return ArabicFixer::Fix(c.input);
    case Form::ShowTashkeel:
      // With three arguments the first bool shows tashkeel and the second asks for Hindu digits.
      return ArabicFixer::Fix(c.input, true, false);
    case Form::HinduNumbers:
      return ArabicFixer::Fix(c.input, false, true);
    case Form::LeftToRight:
      // With two arguments the bool means right-to-left, not tashkeel, so false here picks the
      // left-to-right form.
      return ArabicFixer::Fix(c.input, false);
  }
  // Reached only by a value outside the enum; it gives every path a return value.
  return {};
}

class ArabicFixerShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(ArabicFixerShapes, GivesDisplayOrderForms) {
  // Comparing the Hex renderings makes a mismatch legible even where the units are marks or
  // carriage returns.
  EXPECT_EQ(Hex(Shape(GetParam())), Hex(GetParam().expected));
}

// GoogleTest accepts only letters, digits and underscores here and needs each name to be unique
// within its table, so row names are written like identifiers.
std::string CaseName(const testing::TestParamInfo<ShapeCase>& info) {
  return info.param.name;
}

// In BehAlefBeh the first beh joins the alef and becomes initial, the alef takes its final form,
// and since alef does not join forward the last beh stands alone and keeps its general code point.
// Reversed for display, that gives beh, final alef, initial beh. Digits and Latin words keep their
// inner order while the words around them swap.
const ShapeCase kEdgeCases[] = {
    {"BehAlefBeh", {kBeh, kAlef, kBeh}, Form::Fix, {kBeh, kAlefFinal, kBehInitial}},
    {"MedialForm", {kBeh, kBeh, kBeh}, Form::Fix, {kBehFinal, kBehMedial, kBehInitial}},
    {"HamzaJoinsOnNeitherSide", {kBeh, kHamza, kBeh}, Form::Fix, {kBeh, kHamza, kBeh}},
    {"LamAlefAlone", {kLam, kAlef}, Form::Fix, {kLamAlefIsolated}},
    {"LamAlefAfterJoiningLetter", {kBeh, kLam, kAlef}, Form::Fix, {kLamAlefFinal, kBehInitial}},
    {"WordsSwapAndNumberKeepsOrder",
     {kBeh, u' ', u'1', u'2', u' ', kTeh},
     Form::Fix,
     {kTeh, u' ', u'1', u'2', u' ', kBeh}},
    {"LatinTextUnchanged", u"abc def", Form::Fix, u"abc def"},
    {"LatinWordsBesideArabicKeepTheirOrder",
     {kBeh, u' ', u'a', u'b', u' ', u'c', u'd'},
     Form::Fix,
     {u'a', u'b', u' ', u'c', u'd', u' ', kBeh}},
    {"HinduDigits", u"12", Form::HinduNumbers, {0x0661, 0x0662}},
    {"RoundBracketsGetCarriageReturns",
     u"(123)",
     Form::Fix,
     {kCr, u'(', kCr, u'1', u'2', u'3', kCr, u')', kCr}},
    {"SquareBracketsBetweenPunctuationMirror",
     {kBeh, u'.', u'[', u'.', kBeh},
     Form::Fix,
     {kBeh, u'.', u']', u'.', kBeh}},
    {"EachLineShapedByItself",
     {kBeh, kAlef, kBeh, u'\n', kLam, kAlef},
     Form::Fix,
     {kBeh, kAlefFinal, kBehInitial, u'\n', kLamAlefIsolated}},
    {"EmptyLinesKept", u"\n\n", Form::Fix, u"\n\n"},
    {"TashkeelDroppedByDefault",
     {kBeh, kFatha, kAlef, kBeh},
     Form::Fix,
     {kBeh, kAlefFinal, kBehInitial}},
    {"TashkeelShownBeforeItsLetter",
     {kBeh, kFatha, kAlef, kBeh},
     Form::ShowTashkeel,
     {kBeh, kAlefFinal, kFatha, kBehInitial}},
    {"ShaddaAndFathaMerge", {kBeh, kShadda, kFatha}, Form::ShowTashkeel, {kShaddaFatha, kBeh}},
    {"SurrogatePairKeepsOrder",
     {kBeh, u' ', 0xD83D, 0xDE00},
     Form::Fix,
     {0xD83D, 0xDE00, u' ', kBeh}},
};
// The prefix becomes part of the test name, as in
// EdgeCases/ArabicFixerShapes.GivesDisplayOrderForms/MedialForm, and must differ between the
// tables that share this suite.
INSTANTIATE_TEST_SUITE_P(EdgeCases, ArabicFixerShapes, testing::ValuesIn(kEdgeCases), CaseName);

// Reversal puts a mark in front of its letter in the output. Beh, shadda, fatha, beh, kasra
// shrinks from five units to four: shadda and fatha merge, then the reversed order is kasra, final
// beh, merged mark, initial beh. Square brackets are both reversed and mirrored, so "[12]" comes
// out looking as it was typed.
const ShapeCase kMendedFaults[] = {
    // Teh marbuta joins only to the letter before it and never becomes a teh.
    {"TehMarbutaJoinsOnlyToTheRight",
     {kBeh, kTehMarbuta, kBeh},
     Form::Fix,
     {kBeh, kTehMarbutaFinal, kBehInitial}},
    {"TehMarbutaStartingAWordStaysAlone", {kTehMarbuta, kBeh}, Form::Fix, {kBeh, kTehMarbuta}},
    // Code units outside the table are never shifted to other code points.
    {"ByteOrderMarkPassesThrough",
     {kBeh, kByteOrderMark, kBeh},
     Form::Fix,
     {kBehFinal, kByteOrderMark, kBehInitial}},
    {"PresentationFormPassesThrough",
     {kBeh, kBehFinal, kBeh},
     Form::Fix,
     {kBehFinal, kBehFinal, kBehInitial}},
    {"PresentationLamMakesNoLigature",
     {kLamIsolated, kAlef},
     Form::Fix,
     {kAlefFinal, kLamIsolated}},
    // Every mark comes back after the letter it followed, and none is lost.
    {"MarkAfterMergedShaddaStaysOnItsLetter",
     {kBeh, kShadda, kFatha, kBeh, kKasra},
     Form::ShowTashkeel,
     {kKasra, kBehFinal, kShaddaFatha, kBehInitial}},
    {"MarkBeforeAnyLetterKept", {kFatha, kBeh}, Form::ShowTashkeel, {kBeh, kFatha}},
    {"ShaddaMergesOnlyWithAVowelOnItsLetter",
     {kBeh, kShadda, kBeh, kFatha},
     Form::ShowTashkeel,
     {kFatha, kBehFinal, kShadda, kBehInitial}},
    {"MergedMarkInInputKept", {kBeh, kShaddaFatha}, Form::ShowTashkeel, {kShaddaFatha, kBeh}},
    {"MarksOnOneLetterKeepTheirOrder",
     {kBeh, kShadda, kSukun, kBeh},
     Form::ShowTashkeel,
     {kBehFinal, kSukun, kShadda, kBehInitial}},
    // Square brackets end the pending left-to-right run before they are written.
    {"SquareBracketedNumber", u"[12]", Form::Fix, u"[12]"},
    {"SquareBracketedNumberInArabic",
     {kBeh, u' ', u'[', u'1', u'2', u']', u' ', kTeh},
     Form::Fix,
     {kTeh, u' ', u'[', u'1', u'2', u']', u' ', kBeh}},
    // The carriage returns around round brackets are word boundaries.
    {"LettersBesideBracketTakeWordBoundaryForms",
     {kBeh, kBeh, u'(', kBeh, kBeh},
     Form::Fix,
     {kBehFinal, kBehInitial, kCr, u')', kCr, kBehFinal, kBehInitial}},
    {"LetterBetweenBracketsStandsAlone",
     {u'(', kBeh, u')'},
     Form::Fix,
     {kCr, u'(', kCr, kBeh, kCr, u')', kCr}},
};
INSTANTIATE_TEST_SUITE_P(MendedFaults, ArabicFixerShapes, testing::ValuesIn(kMendedFaults),
                         CaseName);

// These rows pin results that differ from full bidi and shaping rules, so a change towards the
// standard fails here. Angle brackets are reversed and mirrored, braces only reversed. In the
// left-to-right form each word carries its own space, behind a Latin word but in front of an
// Arabic one: "abc", an Arabic word and "def" therefore show two spaces after "abc", none before
// "def" and one at the end.
const ShapeCase kIntendedDepartures[] = {
    {"LoneLetterKeepsGeneralCodePoint", {kBeh}, Form::Fix, {kBeh}},
    {"LettersBetweenSpacesKeepGeneralCodePoints",
     {kBeh, u' ', kTeh},
     Form::Fix,
     {kTeh, u' ', kBeh}},
    {"AlefMaksuraMedialIsFarsiYehMedial",
     {kBeh, kAlefMaksura, kBeh},
     Form::Fix,
     {kBehFinal, kFarsiYehMedial, kBehInitial}},
    {"AlefMaksuraInitialIsFarsiYehInitial",
     {kAlefMaksura, kBeh},
     Form::Fix,
     {kBehFinal, kFarsiYehInitial}},
    {"AlefMaksuraFinalIsFarsiYehFinal",
     {kBeh, kAlefMaksura},
     Form::Fix,
     {kFarsiYehFinal, kBehInitial}},
    {"AlefMaksuraAloneKeepsGeneralCodePoint", {kAlefMaksura}, Form::Fix, {kAlefMaksura}},
    // A full bidi algorithm would show "34 12".
    {"NumbersSeparatedBySpaceKeepTypingOrder", u"12 34", Form::Fix, u"12 34"},
    {"NumbersBetweenArabicWordsKeepTypingOrder",
     {kBeh, u' ', u'1', u'2', u' ', u'3', u'4', u' ', kTeh},
     Form::Fix,
     {kTeh, u' ', u'1', u'2', u' ', u'3', u'4', u' ', kBeh}},
    {"AngleBracketsMirror",
     {kBeh, u' ', u'<', kBeh, u'>'},
     Form::Fix,
     {u'<', kBeh, u'>', u' ', kBeh}},
    {"BracesDoNotMirror",
     {kBeh, u' ', u'{', kBeh, u'}'},
     Form::Fix,
     {u'}', kBeh, u'{', u' ', kBeh}},
    {"AsciiDigitsWithoutRequest", {kBeh, u' ', u'1', u'2'}, Form::Fix, {u'1', u'2', u' ', kBeh}},
    {"HinduDigitsOnRequest",
     {kBeh, u' ', u'1', u'2'},
     Form::HinduNumbers,
     {0x0661, 0x0662, u' ', kBeh}},
    {"LeftToRightFormKeepsLatinWordsAndEndsWithSpace",
     Text(u"abc ") + Text{kBeh, kAlef, kBeh} + u" def", Form::LeftToRight,
     Text(u"abc ") + Text{u' ', kBeh, kAlefFinal, kBehInitial} + u"def "},
    {"LeftToRightFormShapesArabicWithTrailingSpace",
     {kBeh, kAlef, kBeh},
     Form::LeftToRight,
     {u' ', kBeh, kAlefFinal, kBehInitial}},
    {"LeftToRightFormKeepsDoubleSpaces", u"a  b", Form::LeftToRight, u"a  b "},
};
INSTANTIATE_TEST_SUITE_P(IntendedDepartures, ArabicFixerShapes,
                         testing::ValuesIn(kIntendedDepartures), CaseName);

TEST(ArabicFixer, AbsentOrEmptyTextGivesEmptyText) {
  // The pointer overload takes null as absent text; for a real string it must agree with the
  // reference overload, as the last check shows.
  EXPECT_EQ(ArabicFixer::Fix(nullptr), u"");
  EXPECT_EQ(ArabicFixer::Fix(u""), u"");
  EXPECT_EQ(ArabicFixer::Fix(u"", true, true), u"");
  // No trailing space here, although the left-to-right form ends non-empty text with one.
  EXPECT_EQ(ArabicFixer::Fix(u"", false), u"");
  EXPECT_EQ(ArabicFixer::ArabicWithColor(u""), u"");
  const Text word{kBeh, kAlef, kBeh};
  EXPECT_EQ(ArabicFixer::Fix(&word), ArabicFixer::Fix(word));
}

TEST(ArabicFixer, RightToLeftFormIsPlainFix) {
  const Text text = Text{kBeh, kAlef, kBeh} + u" abc (1)";
  EXPECT_EQ(ArabicFixer::Fix(text, true), ArabicFixer::Fix(text));
}

TEST(ArabicFixer, CodeUnitsOutsideArabicPassThrough) {
  // The surrogates stand in the wrong order with a space between them, so they form no pair and
  // are reversed as single units, unlike the pair in SurrogatePairKeepsOrder. The leading zero
  // shows that length, not a terminator, bounds the text.
  const Text text{0x0000, 0xDC00, u' ', 0xD800, 0xFFFE};
  EXPECT_EQ(Hex(ArabicFixer::Fix(text)), Hex({0xFFFE, 0xD800, u' ', 0xDC00, 0x0000}));
}

TEST(ArabicFixer, WrappingFormMarksTheSpacesInsideLeftToRightRuns) {
  struct Case {
    Text input;
    std::vector<size_t> runSpaces;  // indexes in the shaped text
  };
  // In "ab cd\nef gh" the first space is at 2, the line feed at 5 and the second line starts at 6,
  // which puts its space at 8.
  const Case cases[] = {
      // Teh, space, "abc def", space, beh: only the space between the Latin words is a run's.
      {kBeh + Text(u" abc def ") + kTeh, {5}},
      {u"1 2 3", {1, 3}},
      {u"Hello, world", {}},  // the comma ends the first run
      {Text{kBeh, u' ', kTeh}, {}},
      {u"ab cd\nef gh", {2, 8}},  // indexes count the earlier lines and their line feeds
      {u"a  b", {}},              // a space beside a space is no run's
  };
  for (const Case& c : cases) {
    // Both outputs start with leftovers, so the comparison fails if the call appends to them
    // instead of replacing them.
    Text out = u"stale";
    std::vector<size_t> runSpaces = {99};
    ArabicFixer::FixForWrapping(c.input, false, out, runSpaces);
    // The text must equal that of plain Fix, or the indexes would not fit a string shaped the
    // ordinary way.
    EXPECT_EQ(Hex(out), Hex(ArabicFixer::Fix(c.input, false, false))) << Hex(c.input);
    EXPECT_EQ(runSpaces, c.runSpaces) << Hex(c.input);
  }
}

// The tests of ArabicFixerShapes hold no such context, yet rows such as ShaddaAndFathaMerge need
// merging to be on; a setting changed here must not reach them.
class ArabicFixerCombineTashkeel : public testing::Test {
 protected:
  base::ShellContext context;  // the remembered setting starts anew
};

TEST_F(ArabicFixerCombineTashkeel, FourArgumentFormIsRememberedByLaterCalls) {
  const Text text{kBeh, kShadda, kFatha};
  const Text merged{kShaddaFatha, kBeh};
  const Text separate{kFatha, kShadda, kBeh};
  EXPECT_EQ(Hex(ArabicFixer::Fix(text, true, false)), Hex(merged));

  // With four arguments the second bool is the combine setting and Hindu digits move to third
  // place. False keeps shadda and fatha apart, and the three-argument call after it, which cannot
  // state the setting, follows suit.
  EXPECT_EQ(Hex(ArabicFixer::Fix(text, true, false, false)), Hex(separate));
  EXPECT_EQ(Hex(ArabicFixer::Fix(text, true, false)), Hex(separate));

  // Turning merging on again is remembered in the same way.
  EXPECT_EQ(Hex(ArabicFixer::Fix(text, true, true, false)), Hex(merged));
  EXPECT_EQ(Hex(ArabicFixer::Fix(text, true, false)), Hex(merged));
}

struct ColorCase {
  const char* name;
  Text input;
  Text expected;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
  *os << c.name;
}

class ArabicFixerColor : public testing::TestWithParam<ColorCase> {};

TEST_P(ArabicFixerColor, ShapesTextAndKeepsTags) {
  EXPECT_EQ(Hex(ArabicFixer::ArabicWithColor(GetParam().input)), Hex(GetParam().expected));
}

// Tags stay readable in typing order while the text inside and around them is shaped and moved.
// Spaces are dropped before shaping, so beh, space, beh joins as one word. In the last row the
// coloured word, typed second, comes first; the two tehs follow as final and initial forms, which
// Unicode places one and two after the isolated form.
const ColorCase kColorCases[] = {
    {"ColouredWord", u"<color=#ff0000>" + Text{kBeh, kAlef, kBeh} + u"</color>",
     u"<color=#ff0000>" + Text{kBeh, kAlefFinal, kBehInitial} + u"</color>"},
    {"PlainWordShaped", {kBeh, kAlef, kBeh}, {kBeh, kAlefFinal, kBehInitial}},
    {"SpacesRemoved", {kBeh, u' ', kBeh}, {kBehFinal, kBehInitial}},
    {"ColouredWordAmongOthers",
     Text{kTeh, kTeh} + u"<color=#00ff00>" + Text{kBeh, kBeh} + u"</color>",
     u"<color=#00ff00>" + Text{kBehFinal, kBehInitial} + u"</color>" +
         Text{kTehIsolated + 1, kTehIsolated + 2}},
};
INSTANTIATE_TEST_SUITE_P(Tags, ArabicFixerColor, testing::ValuesIn(kColorCases),
                         [](const testing::TestParamInfo<ColorCase>& info) {
                           // CaseName takes a ShapeCase, so this table needs a name function of
                           // its own.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace rtl_text_test
