/*
 * Tests the steps beneath the shaper: taking marks out of a line and putting them back, choosing a
 * letter's form from its neighbours, and telling which units are shaped at all. Each removal row
 * also makes a round trip, where the stripped text and records from RemoveTashkeel go straight
 * into ReturnTashkeel. The neighbour tests work on letters already mapped to their isolated forms,
 * not on general code points.
 */
#include "ui/rtl_text/ArabicFixerTool.h"

#include <gtest/gtest.h>

#include "tests/rtl_text/ArabicTestLetters.h"
#include "ui/rtl_text/ArabicTable.h"

namespace rtl_text_test {
namespace {

using Zumrin::ArabicFixerTool;
using Zumrin::TashkeelLocation;

struct RemoveCase {
  const char* name;
  Text input;
  bool combine;
  Text stripped;
  // A position is an index into the line with its marks put back, not into the stripped text, and
  // a merged pair counts as one unit. For beh, shadda, fatha, beh, kasra the records are FC60 at 1
  // and kasra at 3, although the kasra was typed at index 4.
  std::vector<TashkeelLocation> records;
};

void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

class RemoveTashkeel : public testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveTashkeel, StripsMarksAndRecordsWhereTheyGoBack) {
  const RemoveCase& c = GetParam();
  Text stripped;
  std::vector<TashkeelLocation> records;
  ArabicFixerTool::RemoveTashkeel(c.input, c.combine, stripped, records);
  EXPECT_EQ(Hex(stripped), Hex(c.stripped));
  EXPECT_EQ(records, c.records);

  // Putting the records back rebuilds the line, merged marks in place of their pairs.
  Text rebuilt;
  // Uses the records just produced, so a wrong position fails here as well as in the comparison
  // above.
  ArabicFixerTool::ReturnTashkeel(stripped, records, rebuilt);
  // Rebuilds the line independently by plain insertion. This works only while the records are in
  // ascending order, since each position counts the marks inserted before it; a position beyond
  // the current end would make insert throw.
  Text expected = c.stripped;
  for (const TashkeelLocation& r : c.records)
    expected.insert(r.position, 1, r.tashkeel);
  EXPECT_EQ(Hex(rebuilt), Hex(expected));
}

// A shadda merges with a vowel in either order, but only when both stand on the same letter and
// merging is on. A merged mark is finished: shadda, fatha, shadda gives FC60 at 1 and a separate
// shadda at 2.
const RemoveCase kRemoveCases[] = {
    {"OneMark", {kBeh, kFatha, kBeh}, true, {kBeh, kBeh}, {{kFatha, 1}}},
    {"ShaddaThenFathaMerge", {kBeh, kShadda, kFatha}, true, {kBeh}, {{kShaddaFatha, 1}}},
    {"KasraThenShaddaMerge", {kBeh, kKasra, kShadda}, true, {kBeh}, {{kShaddaKasra, 1}}},
    {"NoMergeWhenSwitchedOff", {kBeh, kShadda, kFatha}, false, {kBeh}, {{kShadda, 1}, {kFatha, 2}}},
    {"NoMergeAcrossLetters",
     {kBeh, kShadda, kBeh, kFatha},
     true,
     {kBeh, kBeh},
     {{kShadda, 1}, {kFatha, 3}}},
    {"MarkAfterMergeOnNextLetter",
     {kBeh, kShadda, kFatha, kBeh, kKasra},
     true,
     {kBeh, kBeh},
     {{kShaddaFatha, 1}, {kKasra, 3}}},
    {"MergedMarkTakesNoSecondMerge",
     {kBeh, kShadda, kFatha, kShadda},
     true,
     {kBeh},
     {{kShaddaFatha, 1}, {kShadda, 2}}},
    {"SukunDoesNotMerge", {kBeh, kShadda, kSukun}, true, {kBeh}, {{kShadda, 1}, {kSukun, 2}}},
    {"MarkBeforeAnyLetter", {kFatha, kBeh}, true, {kBeh}, {{kFatha, 0}}},
    {"MergedMarkInInput", {kBeh, kShaddaFatha}, true, {kBeh}, {{kShaddaFatha, 1}}},
    {"NoMarks", {kBeh, kAlef}, true, {kBeh, kAlef}, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, RemoveTashkeel, testing::ValuesIn(kRemoveCases),
                         [](const testing::TestParamInfo<RemoveCase>& info) {
                           return std::string(info.param.name);
                         });

// No mark may be lost when its position lies outside the text: a fatha meant for index 5 of a
// one-letter line goes to the end.
TEST(ReturnTashkeel, PlacesEveryRecordEvenWhenPositionsDoNotFit) {
  Text out;
  ArabicFixerTool::ReturnTashkeel(Text{kBeh}, std::vector<TashkeelLocation>{{kFatha, 5}}, out);
  EXPECT_EQ(Hex(out), Hex({kBeh, kFatha}));

  // The same output string is passed again, and the expected text shows that its old content is
  // replaced. Position 3 lies past the two letters and position 1 comes too late in the list, so
  // both marks land at the end in list order.
  ArabicFixerTool::ReturnTashkeel(Text{kBeh, kBeh},
                                  std::vector<TashkeelLocation>{{kFatha, 3}, {kKasra, 1}}, out);
  EXPECT_EQ(Hex(out), Hex({kBeh, kBeh, kFatha, kKasra}));
}

// The three answers are not exclusive: the middle letter of three counts as finishing and as
// middle, so a true finishing answer alone does not settle the form.
struct NeighbourCase {
  const char* name;
  Text letters;  // mapped letters
  size_t index;
  bool leading;
  bool finishing;
  bool middle;
};

void PrintTo(const NeighbourCase& c, std::ostream* os) { *os << c.name; }

class NeighbourTests : public testing::TestWithParam<NeighbourCase> {};

TEST_P(NeighbourTests, DecideTheForm) {
  const NeighbourCase& c = GetParam();
  EXPECT_EQ(ArabicFixerTool::IsLeadingLetter(c.letters, c.index), c.leading);
  EXPECT_EQ(ArabicFixerTool::IsFinishingLetter(c.letters, c.index), c.finishing);
  EXPECT_EQ(ArabicFixerTool::IsMiddleLetter(c.letters, c.index), c.middle);
}

// The table maps beh, teh marbuta and alef to these forms, and the neighbour tests expect letters
// in this state.
constexpr char16_t kBehIsolated = 0xFE8F;
constexpr char16_t kTehMarbutaIsolated = 0xFE93;
constexpr char16_t kAlefIsolated = 0xFE8D;

// Alef and teh marbuta join only to the letter before them, so a beh that follows one starts a new
// joined group and counts as leading. A carriage return or a digit breaks joining on its side: beh
// before a carriage return, with nothing else around it, gets three false answers.
const NeighbourCase kNeighbourCases[] = {
    {"FirstOfTwo", {kBehIsolated, kBehIsolated}, 0, true, false, false},
    {"LastOfTwo", {kBehIsolated, kBehIsolated}, 1, false, true, false},
    {"MiddleOfThree", {kBehIsolated, kBehIsolated, kBehIsolated}, 1, false, true, true},
    {"AfterRightJoiningLetter", {kAlefIsolated, kBehIsolated, kBehIsolated}, 1, true, false, false},
    {"TehMarbutaIsRightJoining",
     {kBehIsolated, kTehMarbutaIsolated, kBehIsolated},
     1,
     false,
     true,
     false},
    {"AfterTehMarbuta", {kTehMarbutaIsolated, kBehIsolated, kBehIsolated}, 1, true, false, false},
    {"BeforeCarriageReturn", {kBehIsolated, kCr}, 0, false, false, false},
    {"AfterCarriageReturn", {kCr, kBehIsolated}, 1, false, false, false},
    {"CarriageReturnStartsAWord", {kCr, kBehIsolated, kBehIsolated}, 1, true, false, false},
    {"CarriageReturnEndsAWord", {kBehIsolated, kBehIsolated, kCr}, 1, false, true, false},
    {"BeforeDigit", {kBehIsolated, u'1'}, 0, false, false, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, NeighbourTests, testing::ValuesIn(kNeighbourCases),
                         [](const testing::TestParamInfo<NeighbourCase>& info) {
                           return std::string(info.param.name);
                         });

// The letters to be shaped are read from the table itself, so a new row is covered without a
// change here.
TEST(IsIgnoredCharacter, OnlyLettersOfTheTableAreShaped) {
  for (const Zumrin::ArabicMapping& row : Zumrin::ArabicTable::ArabicMapper().mapList()) {
    EXPECT_FALSE(ArabicFixerTool::IsIgnoredCharacter(static_cast<char16_t>(row.from))) << row.from;
  }
  // These must stay untouched, among them forms that are themselves results of shaping, so that
  // text already shaped is not mapped a second time.
  for (const char16_t c : {char16_t{0x0640}, kBehFinal, kBehIsolated, kByteOrderMark,
                           kLamAlefIsolated, char16_t{0xFEF9}, char16_t{u'a'}, char16_t{u'1'},
                           char16_t{0xD800}, char16_t{0x0000}, kFatha}) {
    EXPECT_TRUE(ArabicFixerTool::IsIgnoredCharacter(c)) << Hex({c});
  }
}

}  // namespace
}  // namespace rtl_text_test
