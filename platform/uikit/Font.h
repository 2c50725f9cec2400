#pragma once
// Font: the glyph metrics a text generator lays text out with, at a size in pixels. FreeTypeFont
// reads a font file; FixedMetricsFont gives every glyph the same advance (for tests).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace uikit {

// An 8-bit coverage bitmap of one glyph; `left` and `top` place it from the pen on the baseline
// (top: rows above the baseline).
struct GlyphBitmap {
  int width = 0, height = 0, left = 0, top = 0;
  std::vector<uint8_t> coverage;  // width * height, row by row from the top
};

class Font {
 public:
  virtual ~Font() = default;

  virtual bool HasGlyph(char32_t codePoint) const = 0;
  // Horizontal advance at `size` pixels; a code point without a glyph advances like the font's
  // missing-glyph box.
  virtual float Advance(char32_t codePoint, int size) const = 0;
  // Distance from one baseline to the next, and from a line's top to its baseline.
  virtual float LineHeight(int size) const = 0;
  virtual float Ascent(int size) const = 0;
  // The glyph's coverage; empty for fonts that have no outlines and for sizes outside 1 to
  // kMaxRenderSize pixels.
  static constexpr int kMaxRenderSize = 1024;
  virtual GlyphBitmap Render(char32_t codePoint, int size) const = 0;

  // The installed font of that name ("DejaVuSans" for DejaVuSans.ttf in the system's DejaVu
  // folder), loaded once per process; none for an empty, unknown or path-like name. Glyphs it
  // lacks come from the installed Amiri font when that has them.
  static std::shared_ptr<const Font> Load(std::string_view name);
};

class FixedMetricsFont : public Font {
 public:
  // Every glyph advances `advance` x size, lines are `lineHeight` x size apart.
  explicit FixedMetricsFont(float advance = 1, float lineHeight = 1)
      : advance_(advance), lineHeight_(lineHeight) {}

  bool HasGlyph(char32_t) const override { return true; }
  float Advance(char32_t, int size) const override { return advance_ * size; }
  float LineHeight(int size) const override { return lineHeight_ * size; }
  float Ascent(int size) const override { return 0.8f * lineHeight_ * size; }
  GlyphBitmap Render(char32_t, int) const override { return {}; }

 private:
  float advance_;
  float lineHeight_;
};

}  // namespace uikit
