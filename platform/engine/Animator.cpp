/*
 * Adds the stored motion to the transform without clearing it, so calling twice moves twice.
 */
#include "platform/engine/Animator.h"

#include "platform/engine/Transform.h"

namespace engine {

void Animator::ApplyBuiltinRootMotion() {
  Ref<Transform> moved = transform();
  moved->SetPosition(moved->position() + deltaPosition);
  moved->SetRotation(deltaRotation * moved->rotation());
}

}  // namespace engine
