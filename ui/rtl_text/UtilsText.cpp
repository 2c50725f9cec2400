// Utils' right-to-left text layout (the class is declared in framework/Utils.h).
#include <cmath>

#include "framework/Utils.h"
#include "platform/engine/Transform.h"
#include "platform/uikit/CodeUnits.h"
#include "platform/uikit/Text.h"
#include "ui/rtl_text/ArabicFixer.h"

namespace {

// Widths as GetTextContextWidth measures them, without writing each candidate into the
// component: a line grown piece by piece measures exactly as the whole line would.
class Meter {
 public:
  explicit Meter(const uikit::Text& text)
      : settings_(text.GetGenerationSettings({})), pixelsPerUnit_(text.pixelsPerUnit()) {}

  // The layout pen after `piece` from `pen`; Width turns a pen into local units.
  float Extend(float pen, std::u16string_view piece) const {
    return uikit::TextGenerator::Advance(piece, settings_, pen);
  }
  float Width(float pen) const { return pen / pixelsPerUnit_; }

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
size_t CharacterLength(const std::u16string& str, size_t i) {
  return uikit::IsHighSurrogate(str[i]) && i + 1 < str.size() && uikit::IsLowSurrogate(str[i + 1])
             ? 2
             : 1;
}

// Words from..to-1 in reverse order, single spaces between them.
void AppendLine(std::u16string& out, const std::vector<std::u16string>& words, size_t from,
                size_t to) {
  for (size_t k = to; k-- > from;) {
    out += words[k];
    if (k > from) out += u' ';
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

std::u16string Utils::AutoTypeSetTextComponentFixedWidthOnlyArCore(uikit::Text& text,
                                                                   const std::u16string& str,
                                                                   bool transfromNumber) {
  if (!CanLayOut(text)) return {};
  const std::u16string shaped = Zumrin::ArabicFixer::Fix(str, false, transfromNumber);
  std::vector<std::u16string> words = StringSplitToWordsFromBlankSpace(shaped);
  words = AntiSortArray(words, 0, static_cast<int>(words.size()) - 1);
  const size_t count = words.size();
  const float boxWidth = text.rectSize().x;

  const Meter meter(text);
  std::vector<float> pens(count);
  for (size_t k = 0; k < count; ++k) pens[k] = meter.Extend(0, words[k]);

  // Greedy fill in reading order; a line is measured as it is written, with its spaces, and an
  // overlong word takes lines of its own where it stands.
  std::u16string out;
  bool lineHasWords = false;
  float linePen = 0;
  size_t start = 0;
  auto endLine = [&](size_t end) {
    if (!lineHasWords) return;
    if (!out.empty()) out += u'\n';
    AppendLine(out, words, start, end);
    lineHasWords = false;
  };
  for (size_t k = 0; k < count; ++k) {
    if (meter.Width(pens[k]) > boxWidth) {
      endLine(k);
      int unusedLines = 0;
      if (!out.empty()) out += u'\n';
      out += StringSplitTextComponentToLineFromWidth(text, words[k], boxWidth, unusedLines);
      start = k + 1;
      continue;
    }
    const float candidate =
        lineHasWords ? meter.Extend(meter.Extend(linePen, u" "), words[k]) : pens[k];
    if (lineHasWords && meter.Width(candidate) > boxWidth) {
      endLine(k);
      linePen = pens[k];
      start = k;
    } else {
      linePen = candidate;
    }
    lineHasWords = true;
  }
  endLine(count);
  return out;
}

std::u16string Utils::StringSplitTextComponentToLineFromWidth(uikit::Text& text,
                                                              const std::u16string& str,
                                                              float width, int& line) {
  line = 0;
  if (str.empty()) return {};
  line = 1;
  std::u16string built;
  bool lineIsEmpty = true;
  float linePen = 0;  // the current line, the only one measured
  const Meter meter(text);
  const float fontSize = static_cast<float>(text.fontSize());
  for (size_t i = 0; i < str.size();) {
    const size_t length = CharacterLength(str, i);
    const std::u16string_view character(str.data() + i, length);
    const float candidate = meter.Extend(linePen, character);
    if (!lineIsEmpty && meter.Width(candidate) + fontSize > width) {
      ++line;
      built += u'\n';
      linePen = meter.Extend(0, character);
    } else {
      linePen = candidate;
    }
    lineIsEmpty = false;
    built += character;
    i += length;
  }
  return built;
}

void Utils::AutoTypeSetTextComponentFixedHeightOnlyAr(uikit::Text& text, const std::u16string& str,
                                                      bool transfromNumber) {
  if (str.empty() || !CanLayOut(text)) return;
  std::u16string result;
  size_t start = 0;
  while (start <= str.size()) {
    const size_t end = std::min(str.find(u'\n', start), str.size());
    if (end > start) {
      if (!result.empty()) result += u'\n';
      result += AutoTypeSetTextComponentFixedWidthOnlyArCore(text, str.substr(start, end - start),
                                                             transfromNumber);
    }
    start = end + 1;
  }
  text.SetText(result);
  if (auto rect = text.transform()) rect->sizeDelta.y = text.preferredHeight();
}
