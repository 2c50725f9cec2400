#include "ui/rtl_text/ArabicFixerTool.h"

#include "ui/rtl_text/ArabicTable.h"
#include "ui/rtl_text/CharacterClasses.h"
#include "ui/rtl_text/GeneralArabicLetters.h"
#include "ui/rtl_text/IsolatedArabicLetters.h"

namespace Zumrin {

std::atomic<bool> ArabicFixerTool::combineTashkeel_{true};

namespace {

using Classes = CharacterClasses;

constexpr char16_t kFathatan = 0x064B;
constexpr char16_t kFatha = 0x064E;
constexpr char16_t kDamma = 0x064F;
constexpr char16_t kKasra = 0x0650;
constexpr char16_t kShadda = 0x0651;
constexpr char16_t kMaddahAbove = 0x0653;
constexpr char16_t kShaddaFatha = 0xFC60;
constexpr char16_t kShaddaKasra = 0xFC62;

// A carriage return ends a word like a space: the ones put around round brackets must not join.
constexpr char16_t kCarriageReturn = u'\r';

// Per-thread work space of FixLine; it keeps its capacity, so shaping does not allocate.
struct LineBuffers {
  std::u16string stripped;
  std::vector<TashkeelLocation> records;
  std::u16string letters;
  std::u16string shaped;
  std::u16string withTashkeel;
  std::u16string run;
};

LineBuffers& ThreadLineBuffers() {
  thread_local LineBuffers buffers;
  return buffers;
}

bool Is(char16_t c, IsolatedArabicLetters letter) {
  return c == static_cast<char16_t>(letter);
}

bool IsHamza(char16_t c) {
  return Is(c, IsolatedArabicLetters::Hamza);
}

// Letters that join to the letter before them, never to the one after.
bool IsRightJoining(char16_t c) {
  using enum IsolatedArabicLetters;
  switch (static_cast<IsolatedArabicLetters>(c)) {
    case AlefMad:
    case AlefHamza:
    case WawHamza:
    case AlefMaksoor:
    case Alef:
    case Dal:
    case Thal:
    case Ra2:
    case Zeen:
    case Waw:
    case PersianZe:
    case TaMarboota:
      return true;
    default:
      return false;
  }
}

bool IsHamzaOrRightJoining(char16_t c) {
  return IsHamza(c) || IsRightJoining(c);
}

bool IsAnyOf(char16_t c, std::u16string_view set) {
  return set.find(c) != std::u16string_view::npos;
}

// Shadda and a short vowel on one letter, in either order, make one ligature mark; 0 otherwise.
char16_t MergedShadda(char16_t recorded, char16_t mark) {
  const char16_t vowel = recorded == kShadda ? mark : mark == kShadda ? recorded : 0;
  switch (vowel) {
    case kFatha:
    case kDamma:
    case kKasra:
      return static_cast<char16_t>(kShaddaFatha + (vowel - kFatha));
    default:
      return 0;
  }
}

// The code unit two below the lam-alef ligature that lam makes with `follower`, or 0.
char16_t LamAlefBase(char16_t follower) {
  using enum GeneralArabicLetters;
  switch (static_cast<GeneralArabicLetters>(follower)) {
    case AlefMad:
      return 0xFEF3;
    case AlefHamza:
      return 0xFEF5;
    case AlefMaksoor:
      return 0xFEF7;
    case Alef:
      return 0xFEF9;
    default:
      return 0;
  }
}

bool IsLam(char16_t c) {
  return c == static_cast<char16_t>(GeneralArabicLetters::Lam);
}

bool IsAsciiDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

bool IsSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

char16_t Mirror(char16_t c) {
  switch (c) {
    case u'(':
      return u')';
    case u')':
      return u'(';
    case u'<':
      return u'>';
    case u'>':
      return u'<';
    case u'[':
      return u']';
    case u']':
      return u'[';
    default:
      return c;
  }
}

// Appends the pending left-to-right run, collected backwards, in its own order.
void FlushRun(std::u16string& run, std::u16string& out) {
  out.append(run.rbegin(), run.rend());
  run.clear();
}

// The contextual form of the mapped letter at `index`, or `unshaped` when it stands alone.
char16_t ContextualForm(std::u16string_view letters, size_t index, char16_t unshaped) {
  if (ArabicFixerTool::IsMiddleLetter(letters, index))
    return static_cast<char16_t>(letters[index] + 3);
  if (ArabicFixerTool::IsFinishingLetter(letters, index))
    return static_cast<char16_t>(letters[index] + 1);
  if (ArabicFixerTool::IsLeadingLetter(letters, index))
    return static_cast<char16_t>(letters[index] + 2);
  return unshaped;
}

}  // namespace

bool ArabicFixerTool::IsTashkeel(char16_t c) {
  return (c >= kFathatan && c <= kMaddahAbove) || (c >= kShaddaFatha && c <= kShaddaKasra);
}

bool ArabicFixerTool::IsIgnoredCharacter(char16_t ch) {
  return !ArabicTable::ArabicMapper().Contains(ch);
}

void ArabicFixerTool::FixLine(std::u16string_view line, const ShapingOptions& options,
                              std::u16string& out) {
  LineBuffers& buffers = ThreadLineBuffers();
  RemoveTashkeel(line, options.combineTashkeel, buffers.stripped, buffers.records);
  ShapeLetters(buffers.stripped, buffers.letters, buffers.shaped, options.useHinduNumbers);
  std::u16string_view shaped = buffers.shaped;
  if (options.showTashkeel && !buffers.records.empty()) {
    ReturnTashkeel(shaped, buffers.records, buffers.withTashkeel);
    shaped = buffers.withTashkeel;
  }
  AppendInDisplayOrder(shaped, buffers.run, out);
}

void ArabicFixerTool::RemoveTashkeel(std::u16string_view text, bool combineTashkeel,
                                     std::u16string& stripped,
                                     std::vector<TashkeelLocation>& records) {
  stripped.clear();
  records.clear();
  int mergedMarks = 0;
  bool lastRecordOnThisLetter = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (!IsTashkeel(c)) {
      stripped.push_back(c);
      lastRecordOnThisLetter = false;
      continue;
    }
    if (combineTashkeel && lastRecordOnThisLetter) {
      if (const char16_t merged = MergedShadda(records.back().tashkeel, c); merged != 0) {
        records.back().tashkeel = merged;
        ++mergedMarks;
        continue;
      }
    }
    records.push_back({c, static_cast<int>(i) - mergedMarks});
    lastRecordOnThisLetter = true;
  }
}

void ArabicFixerTool::ReturnTashkeel(std::u16string_view letters,
                                     std::span<const TashkeelLocation> records,
                                     std::u16string& out) {
  out.clear();
  size_t next = 0;
  const auto placeDueMarks = [&] {
    while (next < records.size() && records[next].position <= static_cast<int>(out.size())) {
      out.push_back(records[next++].tashkeel);
    }
  };
  placeDueMarks();
  for (const char16_t letter : letters) {
    out.push_back(letter);
    placeDueMarks();
  }
  for (; next < records.size(); ++next)
    out.push_back(records[next].tashkeel);
}

void ArabicFixerTool::ShapeLetters(std::u16string_view stripped, std::u16string& letters,
                                   std::u16string& shaped, bool useHinduNumbers) {
  const ArabicTable& table = ArabicTable::ArabicMapper();
  letters.resize(stripped.size());
  for (size_t i = 0; i < stripped.size(); ++i) {
    letters[i] = static_cast<char16_t>(table.Convert(stripped[i]));
  }
  shaped.assign(stripped);

  for (size_t i = 0; i < stripped.size(); ++i) {
    if (useHinduNumbers && IsAsciiDigit(stripped[i])) {
      shaped[i] = static_cast<char16_t>(u'\u0660' + (stripped[i] - u'0'));
      continue;
    }
    if (IsIgnoredCharacter(stripped[i])) continue;
    const char16_t ligatureBase =
        i + 1 < stripped.size() && IsLam(stripped[i]) ? LamAlefBase(stripped[i + 1]) : 0;
    if (ligatureBase != 0) {
      letters[i] = ligatureBase;
      shaped[i + 1] = kRemovedLetter;
    }
    shaped[i] = ContextualForm(letters, i, shaped[i]);
    if (ligatureBase != 0) ++i;
  }
}

void ArabicFixerTool::AppendInDisplayOrder(std::u16string_view shaped, std::u16string& run,
                                           std::u16string& out) {
  run.clear();
  for (size_t i = shaped.size(); i-- > 0;) {
    const char16_t x = shaped[i];
    const bool inside = i > 0 && i + 1 < shaped.size();
    if (inside && Classes::IsPunctuation(x) &&
        (Classes::IsPunctuation(shaped[i - 1]) || Classes::IsPunctuation(shaped[i + 1]))) {
      out.push_back(Mirror(x));
    } else if (inside && x == u' ' && Classes::IsCasedLetterOrNumber(shaped[i - 1]) &&
               Classes::IsCasedLetterOrNumber(shaped[i + 1])) {
      run.push_back(x);
    } else if (x == u'[' || x == u']') {
      FlushRun(run, out);
      out.push_back(Mirror(x));
    } else if (Classes::IsClassified(x) || IsSurrogate(x)) {
      run.push_back(Mirror(x));
    } else {
      FlushRun(run, out);
      if (x != kRemovedLetter) out.push_back(x);
    }
  }
  FlushRun(run, out);
}

bool ArabicFixerTool::IsLeadingLetter(std::u16string_view letters, size_t index) {
  if (index + 1 >= letters.size()) return false;
  const char16_t letter = letters[index];
  const char16_t next = letters[index + 1];
  if (index > 0) {
    const char16_t previous = letters[index - 1];
    const bool startsWord = IsHamzaOrRightJoining(previous) || Classes::IsPunctuation(previous) ||
                            IsAnyOf(previous, u" *A<>\r");
    if (!startsWord) return false;
  }
  return letter != u' ' && !IsHamzaOrRightJoining(letter) && !IsAnyOf(next, u" \r") &&
         !Classes::IsClassified(next) && !IsHamza(next);
}

bool ArabicFixerTool::IsFinishingLetter(std::u16string_view letters, size_t index) {
  if (index == 0 || index >= letters.size()) return false;
  const char16_t previous = letters[index - 1];
  const char16_t letter = letters[index];
  return !IsHamzaOrRightJoining(previous) && !Classes::IsPunctuation(previous) &&
         !Classes::IsSymbol(previous) && !IsAnyOf(previous, u" <>\r") && letter != u' ' &&
         !IsHamza(letter);
}

bool ArabicFixerTool::IsMiddleLetter(std::u16string_view letters, size_t index) {
  if (index == 0 || index + 1 >= letters.size()) return false;
  const char16_t previous = letters[index - 1];
  const char16_t letter = letters[index];
  const char16_t next = letters[index + 1];
  return !IsHamzaOrRightJoining(letter) && !IsHamzaOrRightJoining(previous) &&
         !Classes::IsPunctuation(previous) && !IsAnyOf(previous, u" <>*\r") &&
         !IsAnyOf(next, u" \r") && !IsHamza(next) && !Classes::IsNumber(next) &&
         !Classes::IsSymbol(next) && !Classes::IsPunctuation(next);
}

}  // namespace Zumrin
