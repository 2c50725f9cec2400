#pragma once
// Lookups over every live scene object of the running engine.

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace engine {

// Every live component of type T, in object creation order; those of inactive objects only on
// request (hidden objects are included either way).
template <class T>
std::vector<Ref<T>> FindObjectsOfType(bool include_inactive = false) {
  std::vector<Ref<T>> found;
  for (const auto& object : Engine::Current().objects()) {
    if (!object->IsAlive() || (!include_inactive && !object->activeInHierarchy())) continue;
    for (const auto& component : object->components()) {
      if (auto* match = dynamic_cast<T*>(component.get()); match && match->IsAlive())
        found.emplace_back(match);
    }
  }
  return found;
}

// The first live component of type T on an active object, or none.
template <class T>
Ref<T> FindObjectOfType() {
  for (const auto& object : Engine::Current().objects()) {
    if (!object->IsAlive() || !object->activeInHierarchy()) continue;
    if (Ref<T> match = object->GetComponent<T>()) return match;
  }
  return nullptr;
}

}  // namespace engine
