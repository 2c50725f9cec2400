#pragma once
// Graphic: base of the visible user-interface components (text, image). Headless: nothing is
// drawn; the colour is state that tests and the terminal read.

#include "platform/engine/Behaviour.h"
#include "platform/uikit/Color.h"

namespace uikit {

class Graphic : public engine::Behaviour {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

 private:
  Color color_ = Color::White();
};

}  // namespace uikit
