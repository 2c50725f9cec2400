/*
 * Ties a component to the scene object that holds it and turns named engine messages into calls of
 * the virtual hooks. Transform and name are read through the raw owner pointer, so a component
 * without an owner yields empty results.
 */
#include "platform/engine/Component.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace engine {

Ref<SceneObject> Component::gameObject() const {
  return Ref<SceneObject>(owner_);
}

Ref<Transform> Component::transform() const {
  return owner_ ? owner_->transform() : Ref<Transform>();
}

std::string Component::Name() const {
  return owner_ ? owner_->name() : std::string();
}

bool Component::Receive(std::string_view message, const MessageArg& arg) {
  if (message == message::kOnEnable) {
    OnEnable();
  } else if (message == message::kOnDisable) {
    OnDisable();
  } else if (message == message::kOnDestroy) {
    OnDestroy();
  } else if (message == message::kOnApplicationQuit) {
    OnApplicationQuit();
  } else if (message == message::kOnApplicationFocus) {
    // When the argument holds no bool the hook is skipped, yet the message still counts as
    // received.
    if (auto* flag = std::get_if<bool>(&arg)) OnApplicationFocus(*flag);
  } else if (message == message::kOnApplicationPause) {
    if (auto* flag = std::get_if<bool>(&arg)) OnApplicationPause(*flag);
  } else {
    return false;
  }
  return true;
}

}  // namespace engine
