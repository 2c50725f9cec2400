#pragma once
// UIVertex: one vertex of a user-interface mesh (position, 32-bit colour, texture coordinate).

#include <cmath>
#include <cstdint>

#include "platform/device/Geometry.h"
#include "platform/uikit/Color.h"

namespace uikit {

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;

  // Channels clamped to 0..1 and rounded; NaN counts as 0.
  static Color32 From(const Color& color) {
    auto channel = [](float v) {
      return static_cast<uint8_t>(v > 0 ? std::lround(std::fmin(v, 1.0f) * 255) : 0);
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  }
};

struct UIVertex {
  engine::Vector3 position;
  Color32 color;
  engine::Vector2 uv0;
  friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

}  // namespace uikit
