#pragma once
// TextShot: a picture of a text component as its generator lays it out: the box framed in grey,
// each line's band in pale blue, each quad's glyph from the component's font in black, with a
// margin around the box.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Outcome.h"
#include "platform/uikit/Text.h"

namespace textshot {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // row by row from the top
};

constexpr int kMargin = 8;
// Boxes larger than this are drawn cut to it.
constexpr int kMaxSide = 4096;

Image Render(uikit::Text& text);

base::Done WritePng(const Image& image, const std::string& path);

}  // namespace textshot
