#include "platform/uikit/TextGenerator.h"

#include "platform/uikit/CodeUnits.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace uikit {
namespace {

// Rounding slack when a width is compared with the box.
constexpr float kSlack = 1e-3f;

float AdvanceAt(std::u16string_view text, size_t i, const Font& font, int size) {
  const char32_t codePoint = GlyphCodePoint(text, i);
  return codePoint == 0 ? 0 : font.Advance(codePoint, size);
}

// A line's code units [start, end), its "\n" and hanging spaces included; width leaves out
// trailing spaces.
struct LineSpan {
  size_t start = 0, end = 0;
  float width = 0;
};

// wrapWidth: none when the lines do not wrap.
std::vector<LineSpan> BreakLines(std::u16string_view text, const Font& font, int size,
                                 std::optional<float> wrapWidth) {
  std::vector<LineSpan> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  float pen = 0;    // from the line's start, spaces included
  float inked = 0;  // pen after the last unit that is not a space
  bool hasInk = false;
  std::optional<size_t> breakAt;  // first unit of the line's last word that follows a space
  float penAtBreak = 0, inkedAtBreak = 0;
  auto endLine = [&](size_t end, float width) {
    lines.push_back({start, end, width});
    start = end;
    pen = inked = 0;
    hasInk = false;
    breakAt.reset();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u == u'\n') {
      endLine(i + 1, inked);
      continue;
    }
    const float advance = AdvanceAt(text, i, font, size);
    if (u == u' ') {
      pen += advance;
      continue;
    }
    if (hasInk && text[i - 1] == u' ') {
      breakAt = i;
      penAtBreak = pen;
      inkedAtBreak = inked;
    }
    const bool overflows = wrapWidth && advance > 0 && pen + advance > *wrapWidth + kSlack;
    if (overflows && breakAt) {
      const size_t wordStart = *breakAt;
      const float wordPen = pen - penAtBreak;
      const float wordInk = std::max(0.0f, inked - penAtBreak);
      endLine(wordStart, inkedAtBreak);
      pen = wordPen;
      inked = wordInk;
      hasInk = wordStart < i;
    }
    if (wrapWidth && advance > 0 && pen + advance > *wrapWidth + kSlack && i > start) {
      endLine(i, inked);
    }
    pen += advance;
    inked = pen;
    hasInk = true;
  }
  lines.push_back({start, text.size(), inked});
  return lines;
}

float LineStep(const Font& font, const TextGenerationSettings& settings) {
  const float step = font.LineHeight(settings.fontSize) * settings.lineSpacing;
  return std::isfinite(step) ? step : font.LineHeight(settings.fontSize);
}

float BlockHeight(size_t lines, float lineHeight, float step) {
  return lines == 0 ? 0 : static_cast<float>(lines - 1) * step + lineHeight;
}

bool CanMeasure(const TextGenerationSettings& settings) {
  return settings.font && settings.fontSize > 0;
}

float HorizontalFactor(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return 1;
    default:
      return 0;
  }
}

float VerticalFactor(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void TextGenerator::Clear() {
  verts_.clear();
  characters_.clear();
  lines_.clear();
}

float TextGenerator::Advance(std::u16string_view text, const TextGenerationSettings& settings,
                             float pen) {
  if (!CanMeasure(settings)) return pen;
  for (size_t i = 0; i < text.size(); ++i)
    pen += AdvanceAt(text, i, *settings.font, settings.fontSize);
  return pen;
}

float TextGenerator::GetPreferredWidth(std::u16string_view text,
                                       const TextGenerationSettings& settings) {
  if (!CanMeasure(settings)) return 0;
  float widest = 0, pen = 0, inked = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n') {
      widest = std::max(widest, inked);
      pen = inked = 0;
      continue;
    }
    pen += AdvanceAt(text, i, *settings.font, settings.fontSize);
    if (text[i] != u' ') inked = pen;
  }
  return std::max(widest, inked);
}

float TextGenerator::GetPreferredHeight(std::u16string_view text,
                                        const TextGenerationSettings& settings) {
  if (!CanMeasure(settings)) return 0;
  const float width = settings.generationExtents.x;
  std::optional<float> wrap;
  if (settings.horizontalOverflow == HorizontalWrapMode::Wrap && width > 0) wrap = width;
  return GetHeightOfLines(BreakLines(text, *settings.font, settings.fontSize, wrap).size(),
                          settings);
}

float TextGenerator::GetHeightOfLines(size_t lines, const TextGenerationSettings& settings) {
  if (!CanMeasure(settings)) return 0;
  const Font& font = *settings.font;
  return BlockHeight(lines, font.LineHeight(settings.fontSize), LineStep(font, settings));
}

bool TextGenerator::Populate(std::u16string_view text, const TextGenerationSettings& settings) {
  Clear();
  if (!CanMeasure(settings)) return false;
  const float width = settings.generationExtents.x;
  const float height = settings.generationExtents.y;
  std::optional<float> wrap;
  if (settings.horizontalOverflow == HorizontalWrapMode::Wrap) {
    if (!(width > 0)) return false;
    wrap = width;
  }
  const Font& font = *settings.font;
  const int size = settings.fontSize;
  std::vector<LineSpan> spans = BreakLines(text, font, size, wrap);
  const float lineHeight = font.LineHeight(size);
  const float step = LineStep(font, settings);
  size_t kept = spans.size();
  if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
    kept = 0;
    while (kept < spans.size() && BlockHeight(kept + 1, lineHeight, step) <= height + kSlack)
      ++kept;
  }
  if (kept == 0) return false;
  spans.resize(kept);

  const float boxWidth = std::isfinite(width) ? width : 0;
  const float boxHeight = std::isfinite(height) ? height : 0;
  const float hx = HorizontalFactor(settings.textAnchor);
  const float top = boxHeight / 2 - (boxHeight - BlockHeight(kept, lineHeight, step)) *
                                        VerticalFactor(settings.textAnchor);
  characters_.reserve(spans.back().end);
  verts_.reserve(spans.back().end * 4);
  for (size_t j = 0; j < kept; ++j) {
    const LineSpan& span = spans[j];
    const float lineTop = top - static_cast<float>(j) * step;
    lines_.push_back({static_cast<int>(span.start), lineHeight, lineTop});
    float pen = -boxWidth / 2 + (boxWidth - span.width) * hx;
    for (size_t i = span.start; i < span.end; ++i) {
      const float advance = AdvanceAt(text, i, font, size);
      characters_.push_back({{pen, lineTop}, advance});
      const float bottom = lineTop - lineHeight;
      for (const engine::Vector2 corner : {engine::Vector2{pen, lineTop},
                                           {pen + advance, lineTop},
                                           {pen + advance, bottom},
                                           {pen, bottom}}) {
        verts_.push_back({{corner.x, corner.y, 0}, settings.color, {}});
      }
      pen += advance;
    }
  }
  return true;
}

}  // namespace uikit
