#pragma once
// Animator: drives its object's animation. Headless, nothing plays: the root motion of the current
// frame (what the playing animation moved the root by) is set by whoever animates, and applied to
// the object on request.

#include "platform/device/Geometry.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Quaternion.h"

namespace engine {

class Animator : public Behaviour {
 public:
  // This frame's root motion, in world space.
  Vector3 deltaPosition;
  Quaternion deltaRotation;

  // Moves and turns the object by this frame's root motion (what the engine does when no script
  // takes the motion itself).
  void ApplyBuiltinRootMotion();
};

}  // namespace engine
