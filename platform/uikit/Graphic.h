#pragma once
// Graphic: base of the visible user-interface components (text, image). Headless: nothing is
// drawn; the colour and the mesh are state that tests, tools and the terminal read.

#include "platform/engine/Behaviour.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/VertexHelper.h"

namespace uikit {

class Graphic : public engine::Behaviour {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

  // Builds the mesh afresh into `vh`, then lets every active mesh effect on the object change it.
  void Rebuild(VertexHelper& vh);

 protected:
  virtual void OnPopulateMesh(VertexHelper& /*vh*/) {}

 private:
  Color color_ = Color::White();
};

}  // namespace uikit
