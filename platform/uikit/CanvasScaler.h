#pragma once
// CanvasScaler: the reference resolution that a canvas's layout is designed for.

#include "platform/device/Geometry.h"
#include "platform/engine/Behaviour.h"

namespace uikit {

class CanvasScaler : public engine::Behaviour {
 public:
  engine::Vector2 referenceResolution{800, 600};
};

}  // namespace uikit
