// Random lines of Arabic words, numbers and single spaces, shaped by us and by ICU (shaping, then
// bidi reordering of a right-to-left paragraph with mirroring); the results must be equal once
// ICU's isolated letter forms and its diacritic forms are mapped back to the general code points
// that the shaper keeps.

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "platform/base/ShellContext.h"
#include "tests/rtl_text/ArabicTestLetters.h"
#include "tests/rtl_text/IcuArabicReference.h"
#include "ui/rtl_text/ArabicFixer.h"
#include "ui/rtl_text/ArabicFixerTool.h"
#include "ui/rtl_text/ArabicTable.h"

namespace rtl_text_test {
namespace {

using Zumrin::ArabicFixer;
using Zumrin::ArabicFixerTool;

constexpr int kLinesPerRun = 20000;

// Alef maksura is left out: its Farsi yeh forms are our own choice (pinned by the table tests).
std::vector<char16_t> WordLetters() {
  std::vector<char16_t> letters;
  for (const Zumrin::ArabicMapping& row : Zumrin::ArabicTable::ArabicMapper().mapList()) {
    if (row.from != kAlefMaksura) letters.push_back(static_cast<char16_t>(row.from));
  }
  return letters;
}

// Fathatan .. sukun, and maddah above.
constexpr char16_t kMarks[] = {0x064B, 0x064C, 0x064D, 0x064E, 0x064F,
                               0x0650, 0x0651, 0x0652, 0x0653};

class LineGenerator {
 public:
  explicit LineGenerator(uint32_t seed) : random_(seed), letters_(WordLetters()) {}

  // Words and numbers joined by single spaces. Two numbers never stand side by side: the shaper
  // keeps such a group in typing order where bidi reverses it (pinned by the table tests).
  Text Line(bool withTashkeel) {
    Text line;
    bool lastWasNumber = false;
    const int tokens = Between(1, 12);
    for (int t = 0; t < tokens; ++t) {
      if (t > 0) line += u' ';
      lastWasNumber = !lastWasNumber && Between(0, 3) == 0;
      if (lastWasNumber) {
        AppendNumber(line);
      } else {
        AppendWord(line, withTashkeel);
      }
    }
    return line;
  }

 private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void AppendNumber(Text& line) {
    for (int n = Between(1, 4); n > 0; --n)
      line += static_cast<char16_t>(u'0' + Between(0, 9));
  }

  void AppendWord(Text& line, bool withTashkeel) {
    for (int n = Between(1, 7); n > 0; --n) {
      line += letters_[Between(0, static_cast<int>(letters_.size()) - 1)];
      if (!withTashkeel) continue;
      for (int marks = Between(-2, 2); marks > 0; --marks) {
        line += kMarks[Between(0, static_cast<int>(std::size(kMarks)) - 1)];
      }
    }
  }

  std::mt19937 random_;
  std::vector<char16_t> letters_;
};

// ICU's forms that the shaper leaves as general code points.
std::unordered_map<char16_t, char16_t> GeneralForms() {
  std::unordered_map<char16_t, char16_t> general;
  for (const Zumrin::ArabicMapping& row : Zumrin::ArabicTable::ArabicMapper().mapList()) {
    general[static_cast<char16_t>(row.to)] = static_cast<char16_t>(row.from);
  }
  // Isolated and medial presentation forms of the diacritics.
  const std::pair<char16_t, char16_t> marks[] = {
      {0xFE70, 0x064B}, {0xFE71, 0x064B}, {0xFE72, 0x064C}, {0xFE74, 0x064D}, {0xFE76, 0x064E},
      {0xFE77, 0x064E}, {0xFE78, 0x064F}, {0xFE79, 0x064F}, {0xFE7A, 0x0650}, {0xFE7B, 0x0650},
      {0xFE7C, 0x0651}, {0xFE7D, 0x0651}, {0xFE7E, 0x0652}, {0xFE7F, 0x0652}};
  for (const auto& [form, mark] : marks)
    general[form] = mark;
  return general;
}

Text ToGeneralForms(Text text) {
  static const std::unordered_map<char16_t, char16_t> general = GeneralForms();
  for (char16_t& c : text) {
    if (const auto it = general.find(c); it != general.end()) c = it->second;
  }
  return text;
}

Text WithoutTashkeel(Text text) {
  std::erase_if(text, [](char16_t c) { return ArabicFixerTool::IsTashkeel(c); });
  return text;
}

struct DifferentialRun {
  const char* name;
  uint32_t seed;
  bool withTashkeel;
  // Our result, and ICU's result after mapping back.
  Text (*ours)(const Text& line);
  Text (*icu)(IcuArabicReference& reference, const Text& line);
};

void PrintTo(const DifferentialRun& run, std::ostream* os) {
  *os << run.name;
}

class IcuDifferential : public testing::TestWithParam<DifferentialRun> {
 protected:
  base::ShellContext context;  // the remembered setting starts anew
};

TEST_P(IcuDifferential, RandomLinesShapeAsIcuDoes) {
  const DifferentialRun& run = GetParam();
  LineGenerator generator(run.seed);
  IcuArabicReference reference;
  int differences = 0;
  for (int n = 0; n < kLinesPerRun; ++n) {
    const Text line = generator.Line(run.withTashkeel);
    const Text ours = run.ours(line);
    const Text icu = run.icu(reference, line);
    if (ours == icu) continue;
    if (++differences <= 5) {
      ADD_FAILURE() << "line " << Hex(line) << "\n ours " << Hex(ours) << "\n  icu " << Hex(icu);
    }
  }
  EXPECT_EQ(differences, 0) << "of " << kLinesPerRun << " lines";
}

const DifferentialRun kRuns[] = {
    {"PlainLines", 20240601, false, [](const Text& line) { return ArabicFixer::Fix(line); },
     [](IcuArabicReference& icu, const Text& line) {
       return ToGeneralForms(icu.ShapeAndReorder(line));
     }},
    {"TashkeelShown", 20240602, true,
     [](const Text& line) { return ArabicFixer::Fix(line, true, false, false); },
     [](IcuArabicReference& icu, const Text& line) {
       return ToGeneralForms(icu.ShapeAndReorder(line));
     }},
    {"TashkeelDropped", 20240603, true, [](const Text& line) { return ArabicFixer::Fix(line); },
     [](IcuArabicReference& icu, const Text& line) {
       return WithoutTashkeel(ToGeneralForms(icu.ShapeAndReorder(line)));
     }},
    {"HinduNumbers", 20240604, false,
     [](const Text& line) { return ArabicFixer::Fix(line, false, true); },
     [](IcuArabicReference& icu, const Text& line) {
       return ToGeneralForms(
           icu.ShapeAndReorder(line, U_SHAPE_DIGITS_EN2AN | U_SHAPE_DIGIT_TYPE_AN));
     }},
};
INSTANTIATE_TEST_SUITE_P(Runs, IcuDifferential, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<DifferentialRun>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace rtl_text_test
