#pragma once
// The layout settings of a text component: what a text generator needs besides the text and the
// rectangle.

#include <string>

namespace uikit {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Wrap: lines break at the rectangle's width; Overflow: lines run past it.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate: lines below the rectangle are dropped; Overflow: they are kept.
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
  std::string font = "DejaVuSans";
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

}  // namespace uikit
