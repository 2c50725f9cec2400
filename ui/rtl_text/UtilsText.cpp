// Utils' right-to-left text layout (the class is declared in framework/Utils.h).
#include <algorithm>
#include <cmath>

#include "framework/Utils.h"
#include "platform/engine/Transform.h"
#include "platform/uikit/CodeUnits.h"
#include "platform/uikit/Text.h"
#include "ui/rtl_text/ArabicFixer.h"
#include "ui/rtl_text/ShapingTraits.h"

namespace {

// Widths by the generator's advances, as GetTextContextWidth measures them, without writing each
// candidate into the component: a line's pen is the sum of its words' and spaces' pens.
class Meter {
 public:
  explicit Meter(const uikit::Text& text)
      : settings_(text.GetGenerationSettings({})), pixelsPerUnit_(text.pixelsPerUnit()) {}

  // The layout pen after `piece` from `pen`; Width turns a pen into local units.
  float Extend(float pen, std::u16string_view piece) const {
    return uikit::TextGenerator::Advance(piece, settings_, pen);
  }
  float Width(float pen) const { return pen / pixelsPerUnit_; }
  // The pen at which a line is `width` wide.
  float Pen(float width) const { return width * pixelsPerUnit_; }

 private:
  uikit::TextGenerationSettings settings_;
  float pixelsPerUnit_;
};

// A box it can lay out in: a font, a font size above 0 and a width above 0.
bool CanLayOut(const uikit::Text& text) {
  const float width = text.rectSize().x;
  return text.font() && text.fontSize() > 0 && width > 0 && std::isfinite(width);
}

// The code units of the character at i: a surrogate pair is one character.
size_t CharacterLength(std::u16string_view str, size_t i) {
  return uikit::IsHighSurrogate(str[i]) && i + 1 < str.size() && uikit::IsLowSurrogate(str[i + 1])
             ? 2
             : 1;
}

// Appends to a string made long enough beforehand for the most that can be written, and cut to
// what was written when finished.
class UnitWriter {
 public:
  UnitWriter(std::u16string& out, size_t most) : out_(out), base_(out.size()) {
    out.resize(base_ + most);
    next_ = out.data() + base_;
  }
  void Put(char16_t unit) { *next_++ = unit; }
  void Put(std::u16string_view units) { next_ = std::copy(units.begin(), units.end(), next_); }
  bool Wrote() const { return next_ != out_.data() + base_; }
  void Finish() { out_.resize(static_cast<size_t>(next_ - out_.data())); }

 private:
  std::u16string& out_;
  size_t base_;
  char16_t* next_;
};

// At most: every code unit followed by a line feed.
size_t MostWrittenFor(std::u16string_view str) {
  return 2 * str.size();
}

// Writes `str` cut between characters into lines that, with the font size added, fit `width`;
// each line holds at least one character. Returns the line count.
int PutCutByWidth(const Meter& meter, float fontSize, std::u16string_view str, float width,
                  UnitWriter& out) {
  if (str.empty()) return 0;
  int lines = 1;
  bool lineIsEmpty = true;
  float linePen = 0;  // the current line, the only one measured
  for (size_t i = 0; i < str.size();) {
    const std::u16string_view character = str.substr(i, CharacterLength(str, i));
    const float candidate = meter.Extend(linePen, character);
    if (!lineIsEmpty && meter.Width(candidate) + fontSize > width) {
      ++lines;
      out.Put(u'\n');
      linePen = meter.Extend(0, character);
    } else {
      linePen = candidate;
    }
    lineIsEmpty = false;
    out.Put(character);
    i += character.size();
  }
  return lines;
}

// A word of the shaped text: where it stands, its width as a pen, and whether the space after it
// joins it to the next word of one left-to-right run.
struct Word {
  size_t start = 0, length = 0;
  float pen = 0;
  bool joinsNext = false;
};

// Work space of the layout; it keeps its capacity from one call to the next.
struct WrapBuffers {
  std::u16string shaped;
  std::vector<size_t> runSpaces;
  std::vector<Word> words;        // in display order
  std::vector<uint32_t> reading;  // the words' display indexes in reading order
};

WrapBuffers& ThreadWrapBuffers() {
  thread_local WrapBuffers buffers;
  return buffers;
}

// The words between runs of spaces, each measured once.
void MeasureWords(const Meter& meter, std::u16string_view shaped,
                  const std::vector<size_t>& runSpaces, std::vector<Word>& words) {
  words.clear();
  auto runSpace = runSpaces.begin();
  for (size_t start = 0; start < shaped.size();) {
    const size_t end = std::min(shaped.find(u' ', start), shaped.size());
    if (end > start) {
      while (runSpace != runSpaces.end() && *runSpace < end)
        ++runSpace;
      const bool joinsNext = runSpace != runSpaces.end() && *runSpace == end;
      const std::u16string_view word = shaped.substr(start, end - start);
      words.push_back({start, word.size(), meter.Extend(0, word), joinsNext});
    }
    start = end + 1;
  }
}

// The reading order of words in display order: right to left, but the words of one left-to-right
// run left to right.
void ReadingOrder(const std::vector<Word>& words, std::vector<uint32_t>& reading) {
  reading.clear();
  for (size_t end = words.size(); end > 0;) {
    size_t start = end - 1;
    while (start > 0 && words[start - 1].joinsNext)
      --start;
    for (size_t k = start; k < end; ++k)
      reading.push_back(static_cast<uint32_t>(k));
    end = start;
  }
}

// Writes the words at reading positions from..to-1 in display order, single spaces between
// them. Reading positions in a row whose display indexes follow each other are one run's words.
void PutLine(UnitWriter& out, std::u16string_view shaped, const std::vector<Word>& words,
             const std::vector<uint32_t>& reading, size_t from, size_t to) {
  bool first = true;
  for (size_t end = to; end > from;) {
    size_t start = end - 1;
    while (start > from && reading[start - 1] + 1 == reading[start])
      --start;
    for (size_t r = start; r < end; ++r) {
      if (!first) out.Put(u' ');
      first = false;
      const Word& word = words[reading[r]];
      out.Put(shaped.substr(word.start, word.length));
    }
    end = start;
  }
}

}  // namespace

float Utils::GetTextContextWidth(const uikit::Text& text) {
  return text.preferredWidth();
}

float Utils::GetTextContextHeight(const uikit::Text& text) {
  const uikit::TextGenerationSettings settings = text.GetGenerationSettings({});
  return uikit::TextGenerator::GetPreferredHeight(text.text(), settings) / text.pixelsPerUnit();
}

std::vector<std::u16string> Utils::StringSplitToWordsFromBlankSpace(const std::u16string& str) {
  std::vector<std::u16string> words;
  size_t start = 0;
  while (start < str.size()) {
    const size_t end = std::min(str.find(u' ', start), str.size());
    if (end > start) words.push_back(str.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

void Utils::AutoTypeSetTextComponentFixedWidthOnlyArCore(uikit::Text& text, std::u16string_view str,
                                                         bool transfromNumber,
                                                         std::u16string& out) {
  WrapBuffers& buffers = ThreadWrapBuffers();
  Zumrin::ArabicFixer::FixForWrapping(str, transfromNumber, buffers.shaped, buffers.runSpaces);
  const std::u16string_view shaped = buffers.shaped;
  const Meter meter(text);
  MeasureWords(meter, shaped, buffers.runSpaces, buffers.words);
  ReadingOrder(buffers.words, buffers.reading);
  const std::vector<Word>& words = buffers.words;
  const std::vector<uint32_t>& reading = buffers.reading;
  const float boxWidth = text.rectSize().x;
  const float boxPen = meter.Pen(boxWidth);
  const float fontSize = static_cast<float>(text.fontSize());
  const float space = meter.Extend(0, u" ");

  // Greedy fill in reading order; a line is measured with its spaces, and an overlong word takes
  // lines of its own where it stands.
  UnitWriter writer(out, MostWrittenFor(shaped));
  auto newLine = [&] {
    if (writer.Wrote()) writer.Put(u'\n');
  };
  bool lineHasWords = false;
  float linePen = 0;
  size_t from = 0;
  auto endLine = [&](size_t to) {
    if (!lineHasWords) return;
    newLine();
    PutLine(writer, shaped, words, reading, from, to);
    lineHasWords = false;
  };
  for (size_t r = 0; r < reading.size(); ++r) {
    const Word& word = words[reading[r]];
    if (word.pen > boxPen) {
      endLine(r);
      newLine();
      PutCutByWidth(meter, fontSize, shaped.substr(word.start, word.length), boxWidth, writer);
      from = r + 1;
      continue;
    }
    const float candidate = lineHasWords ? linePen + space + word.pen : word.pen;
    if (lineHasWords && candidate > boxPen) {
      endLine(r);
      linePen = word.pen;
      from = r;
    } else {
      linePen = candidate;
    }
    lineHasWords = true;
  }
  endLine(reading.size());
  writer.Finish();
}

std::u16string Utils::StringSplitTextComponentToLineFromWidth(uikit::Text& text,
                                                              const std::u16string& str,
                                                              float width, int& line) {
  std::u16string built;
  UnitWriter writer(built, MostWrittenFor(str));
  line = PutCutByWidth(Meter(text), static_cast<float>(text.fontSize()), str, width, writer);
  writer.Finish();
  return built;
}

void Utils::AutoTypeSetTextComponentFixedHeightOnlyAr(uikit::Text& text, const std::u16string& str,
                                                      bool transfromNumber) {
  if (str.empty() || !CanLayOut(text)) return;
  const std::u16string_view source = str;
  std::u16string result;
  result.reserve(MostWrittenFor(source));
  const bool oneLine = !Zumrin::HasCodeUnitIn(source, u'\n', u'\n');  // most texts, no search
  size_t start = 0;
  while (start <= source.size()) {
    const size_t end = oneLine ? source.size() : std::min(source.find(u'\n', start), source.size());
    if (end > start) {
      if (!result.empty()) result += u'\n';
      AutoTypeSetTextComponentFixedWidthOnlyArCore(text, source.substr(start, end - start),
                                                   transfromNumber, result);
    }
    start = end + 1;
  }
  // Every line written fits the box or is a single character, so the component lays out exactly
  // these lines.
  const size_t lines = result.empty() ? 0 : 1 + std::count(result.begin(), result.end(), u'\n');
  text.SetText(std::move(result));
  const float pixelsPerUnit = text.pixelsPerUnit();
  const uikit::TextGenerationSettings settings =
      text.GetGenerationSettings({text.rectSize().x * pixelsPerUnit, 0});
  if (auto rect = text.transform())
    rect->sizeDelta.y = uikit::TextGenerator::GetHeightOfLines(lines, settings) / pixelsPerUnit;
}
