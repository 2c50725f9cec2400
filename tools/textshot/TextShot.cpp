/*
 * Draws a laid-out text component into an RGB picture in memory and saves such a picture as a PNG.
 * Render takes lines and characters from the text generator, placed around the box's centre with y
 * up, and a Canvas turns them into pixels with row 0 at the top. Line bands go down first, then
 * the frame, then the glyphs, so later layers cover earlier ones. WritePng needs just the finished
 * Image.
 */
#include "tools/textshot/TextShot.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/uikit/CodeUnits.h"

namespace textshot {
namespace {

struct Rgb {
  uint8_t r, g, b;
};

constexpr Rgb kFrame{150, 150, 150};
constexpr Rgb kLineBand{220, 234, 250};
constexpr Rgb kInk{0, 0, 0};

// One picture side: the box rounded up plus a margin at both ends. 300 gives 316, 100.2 gives 117,
// and 5000 is cut to 4096 and gives 4112. The negated test also catches NaN, and cutting before
// the cast keeps the value in int range.
int Side(float length) {
  if (!(length > 0)) return 2 * kMargin;
  return static_cast<int>(std::ceil(std::min(length, static_cast<float>(kMaxSide)))) + 2 * kMargin;
}

class Canvas {
 public:
  Canvas(int width, int height, float boxWidth, float boxHeight) {
    image_.width = width;
    image_.height = height;
    image_.rgb.assign(static_cast<size_t>(width) * height * 3, 255);
    // The box's centre in pixels: a 300 by 200 box gives (158, 108), so its left edge at -150
    // falls on column 8 and its top edge at 100 on row 8.
    originX_ = kMargin + std::max(0.0f, boxWidth) / 2;
    originY_ = kMargin + std::max(0.0f, boxHeight) / 2;
  }

  // Layout coordinates (y up, the box's centre at 0) to pixel columns and rows.
  int Column(float x) const { return static_cast<int>(std::floor(originX_ + x)); }
  int Row(float y) const { return static_cast<int>(std::floor(originY_ - y)); }

  // Mixes `color` over the pixel by coverage / 255: black at coverage 128 turns 255 into 127.
  // Points off the canvas are dropped, so text may run past the picture.
  void Blend(int x, int y, Rgb color, uint8_t coverage) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || coverage == 0) return;
    uint8_t* pixel = &image_.rgb[(static_cast<size_t>(y) * image_.width + x) * 3];
    const uint8_t channels[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c)
      pixel[c] = static_cast<uint8_t>((pixel[c] * (255 - coverage) + channels[c] * coverage) / 255);
  }

  // `right` and `bottom` are exclusive here but inclusive in Frame.
  void FillRows(int left, int right, int top, int bottom, Rgb color) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        Blend(x, y, color, 255);
  }

  void Frame(int left, int right, int top, int bottom, Rgb color) {
    for (int x = left; x <= right; ++x) {
      Blend(x, top, color, 255);
      Blend(x, bottom, color, 255);
    }
    for (int y = top; y <= bottom; ++y) {
      Blend(left, y, color, 255);
      Blend(right, y, color, 255);
    }
  }

  Image Take() { return std::move(image_); }

 private:
  Image image_;
  float originX_ = 0, originY_ = 0;
};

}  // namespace

Image Render(uikit::Text& text) {
  const engine::Vector2 local = text.rectSize();
  const float boxWidth = local.x * text.pixelsPerUnit();
  const float boxHeight = local.y * text.pixelsPerUnit();
  Canvas canvas(Side(boxWidth), Side(boxHeight), std::min(boxWidth, float{kMaxSide}),
                std::min(boxHeight, float{kMaxSide}));
  const float halfWidth = std::max(0.0f, std::min(boxWidth, float{kMaxSide})) / 2;
  const float halfHeight = std::max(0.0f, std::min(boxHeight, float{kMaxSide})) / 2;

  const uikit::TextGenerator& generator = text.cachedTextGenerator();
  const auto& lines = generator.lines();
  for (const uikit::UILineInfo& line : lines) {
    canvas.FillRows(canvas.Column(-halfWidth), canvas.Column(halfWidth), canvas.Row(line.topY),
                    canvas.Row(line.topY - line.height), kLineBand);
  }
  // The frame lies just outside the box: for 300 by 200 it runs from 7 to 308 across and from 7 to
  // 208 down, while the box fills columns 8 to 307.
  canvas.Frame(canvas.Column(-halfWidth) - 1, canvas.Column(halfWidth), canvas.Row(halfHeight) - 1,
               canvas.Row(-halfHeight), kFrame);

  const auto font = text.font();
  if (font) {
    const std::u16string& content = text.text();
    const auto& characters = generator.characters();
    const float ascent = font->Ascent(text.fontSize());
    size_t line = 0;
    for (size_t i = 0; i < characters.size() && i < content.size(); ++i) {
      while (line + 1 < lines.size() && static_cast<size_t>(lines[line + 1].startCharIdx) <= i)
        ++line;
      const char32_t codePoint = uikit::GlyphCodePoint(content, i);
      if (codePoint == 0 || codePoint == u' ') continue;
      const uikit::GlyphBitmap glyph = font->Render(codePoint, text.fontSize());
      const int penX = canvas.Column(characters[i].cursorPos.x) + glyph.left;
      // Down from the line's top by the ascent to the baseline, then up by glyph.top. In a box 200
      // high, topY 100 and ascent 22 put the baseline on row 30, and a glyph.top of 17 starts the
      // bitmap on row 13.
      const int top = canvas.Row(lines[line].topY - ascent) - glyph.top;
      for (int row = 0; row < glyph.height; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
          canvas.Blend(penX + column, top + row, kInk,
                       glyph.coverage[static_cast<size_t>(row) * glyph.width + column]);
        }
      }
    }
  }
  return canvas.Take();
}

base::Done WritePng(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
    return base::Fail("cannot write " + path + ": the picture is empty");
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return base::Fail("cannot write " + path + ": the file does not open");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return base::Fail("cannot write " + path + ": libpng did not start");
  }
  // libpng reports errors in the calls below by jumping back here. The jump runs no destructors,
  // so create no object that needs one between here and png_write_end.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return base::Fail("cannot write " + path + ": libpng failed");
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, image.rgb.data() + static_cast<size_t>(y) * image.width * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may fail to reach the file only now, and the result of the closing fclose is
  // not seen.
  if (std::fflush(file.get()) != 0) return base::Fail("cannot write " + path + ": flush failed");
  return {};
}

}  // namespace textshot
