#pragma once
// What a text generator lays a text out with: font and size, spacing, alignment, wrap modes and
// the box (generation extents), whose pivot is its centre.

#include <memory>

#include "platform/device/Geometry.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/TextSettings.h"
#include "platform/uikit/UIVertex.h"

namespace uikit {

struct TextGenerationSettings {
  std::shared_ptr<const Font> font;
  int fontSize = 14;
  float lineSpacing = 1;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  engine::Vector2 generationExtents;
  Color32 color;
};

// Where the text generator put a code unit: the pen position at its left, on its line's top.
struct UICharInfo {
  engine::Vector2 cursorPos;
  float charWidth = 0;
};

// A laid-out line: its first code unit, its height and the y of its top.
struct UILineInfo {
  int startCharIdx = 0;
  float height = 0;
  float topY = 0;
};

}  // namespace uikit
