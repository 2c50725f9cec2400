#pragma once
// RenderTexture: an image that rendering writes to (headless: its pixels in memory, RGBA, row by
// row), and the engine's copy of one into another.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"

namespace engine {

class RenderTexture : public EngineObject {
 public:
  RenderTexture(int width, int height)
      : pixels(static_cast<size_t>(width) * height), width_(width), height_(height) {}
  static std::shared_ptr<RenderTexture> Create(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  std::string Name() const override { return "RenderTexture"; }

  std::vector<uint32_t> pixels;

 private:
  friend struct Graphics;
  int width_;
  int height_;
};

struct Graphics {
  // Copies `source` into `destination`, which takes the source's size. Nothing when either is none
  // (headless there is no screen to copy to).
  static void Blit(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination);
};

}  // namespace engine
