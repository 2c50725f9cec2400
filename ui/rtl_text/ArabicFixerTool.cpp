#include "ui/rtl_text/ArabicFixerTool.h"

#include "platform/base/ShellContext.h"
#include "ui/rtl_text/GeneralArabicLetters.h"
#include "ui/rtl_text/ShapingTraits.h"

namespace Zumrin {

namespace {

struct RememberedSetting {
  std::atomic<bool> combineTashkeel{true};
};

}  // namespace

std::atomic<bool>& ArabicFixerTool::Remembered() {
  return base::ShellContext::Current().Get<RememberedSetting>().combineTashkeel;
}

namespace {

using Traits = ShapingTraits;

constexpr char16_t kFatha = 0x064E;
constexpr char16_t kDamma = 0x064F;
constexpr char16_t kKasra = 0x0650;
constexpr char16_t kShadda = 0x0651;
constexpr char16_t kShaddaFatha = 0xFC60;

// What keeps a letter from joining a neighbour, per neighbour test ("*" is punctuation). A
// carriage return ends a word like a space: the ones put around round brackets must not join.
constexpr uint16_t kJoinsOnlyBefore = Traits::kHamza | Traits::kRightJoining;
// In these masks one shared bit is enough to decide. kNoCodeUnit is in each neighbour mask, so the
// start and end of a line act like a word boundary.
constexpr uint16_t kMiddleBreaksBefore = kJoinsOnlyBefore | Traits::kPunctuation | Traits::kSpace |
                                         Traits::kAngleBracket | Traits::kCarriageReturn |
                                         Traits::kNoCodeUnit;
constexpr uint16_t kMiddleBreaksAfter = Traits::kSpace | Traits::kCarriageReturn | Traits::kHamza |
                                        Traits::kNumber | Traits::kSymbol | Traits::kPunctuation |
                                        Traits::kNoCodeUnit;
constexpr uint16_t kFinishingBreaksBefore =
    kJoinsOnlyBefore | Traits::kPunctuation | Traits::kSymbol | Traits::kSpace |
    Traits::kAngleBracket | Traits::kCarriageReturn | Traits::kNoCodeUnit;
// Works the other way round from the masks above: the previous letter must match it for a letter
// to open a joined group.
constexpr uint16_t kLeadingStartsAfter = kJoinsOnlyBefore | Traits::kPunctuation | Traits::kSpace |
                                         Traits::kCapitalA | Traits::kAngleBracket |
                                         Traits::kCarriageReturn | Traits::kNoCodeUnit;
constexpr uint16_t kLeadingBreaksAfter = Traits::kSpace | Traits::kCategoryGroups | Traits::kHamza |
                                         Traits::kCarriageReturn | Traits::kNoCodeUnit;

// The neighbour tests on the traits of the previous letter, the letter and the next letter.
bool IsMiddle(uint16_t previous, uint16_t letter, uint16_t next) {
  return !(letter & kJoinsOnlyBefore) && !(previous & kMiddleBreaksBefore) &&
         !(next & kMiddleBreaksAfter);
}

bool IsFinishing(uint16_t previous, uint16_t letter) {
  // Does not look at the next letter, so a medial letter can pass as well; FormOffset therefore
  // asks IsMiddle first.
  return !(previous & kFinishingBreaksBefore) && !(letter & (Traits::kSpace | Traits::kHamza));
}

bool IsLeading(uint16_t previous, uint16_t letter, uint16_t next) {
  return (previous & kLeadingStartsAfter) && !(letter & (kJoinsOnlyBefore | Traits::kSpace)) &&
         !(next & kLeadingBreaksAfter);
}

// 3 for the medial form, 1 for the final, 2 for the initial, 0 for a letter standing alone.
int FormOffset(uint16_t previous, uint16_t letter, uint16_t next) {
  // The offsets follow Unicode's order of presentation forms: isolated, final, initial, medial.
  // Beh, for example, has 0xFE8F, 0xFE90, 0xFE91 and 0xFE92.
  if (IsMiddle(previous, letter, next)) return 3;
  if (IsFinishing(previous, letter)) return 1;
  if (IsLeading(previous, letter, next)) return 2;
  return 0;
}

uint16_t TraitsBefore(const Traits& traits, std::u16string_view letters, size_t index) {
  return index > 0 ? traits.Of(letters[index - 1]) : Traits::kNoCodeUnit;
}

uint16_t TraitsAfter(const Traits& traits, std::u16string_view letters, size_t index) {
  return index + 1 < letters.size() ? traits.Of(letters[index + 1]) : Traits::kNoCodeUnit;
}

// Per-thread work space of FixLine; it keeps its capacity, so shaping does not allocate.
struct LineBuffers {
  std::u16string stripped;
  std::vector<TashkeelLocation> records;
  std::u16string shaped;
  std::u16string withTashkeel;
  // Left-to-right units waiting to be written, last one first.
  std::u16string run;
};

// Each FixLine call on the thread overwrites the same buffers, so neither its input nor its output
// may live in them.
LineBuffers& ThreadLineBuffers() {
  thread_local LineBuffers buffers;
  return buffers;
}

// Shadda and a short vowel on one letter, in either order, make one ligature mark; 0 otherwise.
char16_t MergedShadda(char16_t recorded, char16_t mark) {
  // Picks the mark that is not the shadda. Shadda with damma gives 0xFC60 + 1 = 0xFC61. Two
  // shaddas, two vowels or an already merged mark give 0, so a third mark is not absorbed.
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

bool IsLam(char16_t c) {
  return c == static_cast<char16_t>(GeneralArabicLetters::Lam);
}

// The code unit two below the lam-alef ligature that lam makes with `follower`, or 0.
char16_t LamAlefBase(char16_t follower) {
  using enum GeneralArabicLetters;
  // The base lies two below because lam before alef gets offset 2 at the start of a group and 3
  // inside one. For plain alef that makes 0xFEF9 + 2 = 0xFEFB, the isolated ligature, or 0xFEF9 +
  // 3 = 0xFEFC, the final one.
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

bool IsAsciiDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

bool IsCasedLetterOrNumber(const Traits& traits, char16_t c) {
  return traits.Has(c, Traits::kLowerCase | Traits::kUpperCase | Traits::kNumber);
}

bool IsSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

// Writing a line backwards would turn "(x)" into ")x("; swapping each bracket for its partner
// restores the look.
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

// Writes a line in display order: code units straight to the output, or held in the pending
// left-to-right run, collected backwards and flushed in its own order. Both are plain arrays as
// long as the line; the only spaces in a run are the ones between its words.
class DisplayWriter {
 public:
  DisplayWriter(std::u16string& out, std::u16string& run, size_t length,
                std::vector<size_t>* runSpaces)
      : out_(out), runSpaces_(runSpaces) {
    const size_t base = out.size();
    out.resize(base + length);
    run.resize(length);
    next_ = out.data() + base;
    runBegin_ = runEnd_ = run.data();
  }
  void Put(char16_t c) { *next_++ = c; }
  void Hold(char16_t c) { *runEnd_++ = c; }
  void Flush() {
    while (runEnd_ != runBegin_) {
      const char16_t c = *--runEnd_;
      if (c == u' ' && runSpaces_) runSpaces_->push_back(static_cast<size_t>(next_ - out_.data()));
      *next_++ = c;
    }
  }
  // Flushes the run and cuts the output to what was written.
  void Finish() {
    Flush();
    out_.resize(static_cast<size_t>(next_ - out_.data()));
  }

 private:
  std::u16string& out_;
  std::vector<size_t>* runSpaces_;
  char16_t* next_;
  char16_t* runBegin_;
  char16_t* runEnd_;
};

}  // namespace

void ArabicFixerTool::FixLine(std::u16string_view line, const ShapingOptions& options,
                              std::u16string& out, std::vector<size_t>* runSpaces) {
  LineBuffers& buffers = ThreadLineBuffers();
  std::u16string_view stripped = line;
  buffers.records.clear();
  if (HasCodeUnitIn(line, 0x064B, 0x0653) || HasCodeUnitIn(line, 0xFC60, 0xFC62)) {
    RemoveTashkeel(line, options.combineTashkeel, buffers.stripped, buffers.records);
    stripped = buffers.stripped;
  }
  ShapeLetters(stripped, options.useHinduNumbers, buffers.shaped);
  std::u16string_view shaped = buffers.shaped;
  if (options.showTashkeel && !buffers.records.empty()) {
    ReturnTashkeel(shaped, buffers.records, buffers.withTashkeel);
    shaped = buffers.withTashkeel;
  }
  AppendInDisplayOrder(shaped, buffers.run, out, runSpaces);
}

// A position is the index the mark has in the text once each merged pair counts as one unit. For
// letter, shadda, fatha, letter, kasra, the merged mark is stored at 1 and the kasra, at index 4,
// is stored at 3.
void ArabicFixerTool::RemoveTashkeel(std::u16string_view text, bool combineTashkeel,
                                     std::u16string& stripped,
                                     std::vector<TashkeelLocation>& records) {
  stripped.resize(text.size());
  records.clear();
  size_t kept = 0;
  int mergedMarks = 0;
  // Keeps marks of different letters from merging; while it is true, `records` is not empty and
  // back() is valid.
  bool lastRecordOnThisLetter = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (!IsTashkeel(c)) {
      stripped[kept++] = c;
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
  stripped.resize(kept);
}

// Rebuilds the line by adding a mark as soon as the output has grown to its position. `next` only
// moves forward, so the records must be in rising order. With two letters and marks at 1 and 3,
// the result is letter, mark, letter, mark.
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
  // Handles marks at position 0, which stood before the first letter.
  placeDueMarks();
  for (const char16_t letter : letters) {
    out.push_back(letter);
    placeDueMarks();
  }
  // A position beyond the end still puts its mark at the end instead of losing it.
  for (; next < records.size(); ++next)
    out.push_back(records[next].tashkeel);
}

void ArabicFixerTool::ShapeLetters(std::u16string_view stripped, bool useHinduNumbers,
                                   std::u16string& shaped) {
  const Traits& traits = Traits::Instance();
  const size_t length = stripped.size();
  // A code unit as the neighbour tests read it: its isolated form when it is a letter of the
  // table (0 otherwise) and the traits of that mapped letter.
  struct Mapped {
    char16_t form = 0;
    uint16_t traits = Traits::kNoCodeUnit;
  };
  const auto mappedAt = [&](size_t i) {
    if (i >= length) return Mapped{};
    const char16_t c = stripped[i];
    const auto form = static_cast<char16_t>(arabic_table_rows::IsolatedFormOf(c));
    return Mapped{form, traits.Of(form != 0 ? form : c)};
  };
  ArabicTable::ArabicMapper();  // the table object exists once a text is shaped
  shaped.assign(stripped);
  uint16_t previous = Traits::kNoCodeUnit;
  Mapped current = mappedAt(0);
  for (size_t i = 0; i < length;) {
    const Mapped next = mappedAt(i + 1);
    const char16_t c = stripped[i];
    if (useHinduNumbers && IsAsciiDigit(c)) {
      shaped[i] = static_cast<char16_t>(u'\u0660' + (c - u'0'));
    } else if (current.form != 0) {
      // A ligature base has the traits of the lam it replaces.
      const char16_t ligatureBase = next.form != 0 && IsLam(c) ? LamAlefBase(stripped[i + 1]) : 0;
      const char16_t letter = ligatureBase != 0 ? ligatureBase : current.form;
      if (const int offset = FormOffset(previous, current.traits, next.traits); offset != 0)
        shaped[i] = static_cast<char16_t>(letter + offset);
      if (ligatureBase != 0) {
        shaped[i + 1] = kRemovedLetter;
        previous = next.traits;
        current = mappedAt(i + 2);
        i += 2;
        continue;
      }
    }
    previous = current.traits;
    current = next;
    ++i;
  }
}

void ArabicFixerTool::AppendInDisplayOrder(std::u16string_view shaped, std::u16string& run,
                                           std::u16string& out, std::vector<size_t>* runSpaces) {
  const Traits& traits = Traits::Instance();
  DisplayWriter writer(out, run, shaped.size(), runSpaces);
  for (size_t i = shaped.size(); i-- > 0;) {
    const char16_t x = shaped[i];
    const uint16_t xTraits = traits.Of(x);
    // Letters, controls and marks go straight out; they end a pending run.
    if ((xTraits & (Traits::kCategoryGroups | Traits::kSpace)) == 0 && !IsSurrogate(x)) {
      writer.Flush();
      if (x != kRemovedLetter) writer.Put(x);
      continue;
    }
    // Left: a code unit of a category group, a surrogate or a space.
    const bool inside = i > 0 && i + 1 < shaped.size();
    if (inside && (xTraits & Traits::kPunctuation) != 0 &&
        (traits.Has(shaped[i - 1], Traits::kPunctuation) ||
         traits.Has(shaped[i + 1], Traits::kPunctuation))) {
      writer.Put(Mirror(x));
    } else if (x == u' ') {
      if (inside && IsCasedLetterOrNumber(traits, shaped[i - 1]) &&
          IsCasedLetterOrNumber(traits, shaped[i + 1])) {
        writer.Hold(x);
      } else {
        writer.Flush();
        writer.Put(x);
      }
    } else if (x == u'[' || x == u']') {
      writer.Flush();
      writer.Put(Mirror(x));
    } else {
      writer.Hold(Mirror(x));
    }
  }
  writer.Finish();
}

// This test and the two below take letters as given, without converting them through the table,
// and return false for an index past the end.
bool ArabicFixerTool::IsLeadingLetter(std::u16string_view letters, size_t index) {
  const Traits& traits = Traits::Instance();
  return index < letters.size() &&
         IsLeading(TraitsBefore(traits, letters, index), traits.Of(letters[index]),
                   TraitsAfter(traits, letters, index));
}

// Can be true for a letter that also passes IsMiddleLetter, as the next letter is not looked at.
bool ArabicFixerTool::IsFinishingLetter(std::u16string_view letters, size_t index) {
  const Traits& traits = Traits::Instance();
  return index < letters.size() &&
         IsFinishing(TraitsBefore(traits, letters, index), traits.Of(letters[index]));
}

bool ArabicFixerTool::IsMiddleLetter(std::u16string_view letters, size_t index) {
  const Traits& traits = Traits::Instance();
  return index < letters.size() &&
         IsMiddle(TraitsBefore(traits, letters, index), traits.Of(letters[index]),
                  TraitsAfter(traits, letters, index));
}

}  // namespace Zumrin
