#pragma once
// Scene objects as the script facade reaches them: by instance id, so that scripts never hold a
// native pointer. An id whose object is gone reads as absent and changes nothing.

#include <cstdint>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/HierarchyEpoch.h"
#include "platform/engine/SceneObject.h"

namespace engine {

class SceneObjectBindings {
 public:
  // 1 active in the hierarchy, 0 inactive, -1 no such live object.
  static int32_t ActiveState(int64_t id) {
    SceneObject* object = Find(id);
    return object ? object->activeInHierarchy() : -1;
  }
  static bool ActiveSelf(int64_t id) {
    SceneObject* object = Find(id);
    return object && object->activeSelf();
  }
  static void SetActive(int64_t id, bool active) {
    if (SceneObject* object = Find(id)) object->SetActive(active);
  }
  static std::string Name(int64_t id) {
    SceneObject* object = Find(id);
    return object ? object->name() : std::string();
  }
  static void Destroy(int64_t id) {
    if (SceneObject* object = Find(id)) engine::Destroy(Ref<EngineObject>(object));
  }
  // A native component by its own id and its scene object's.
  static bool IsComponentAlive(int64_t objectId, int64_t componentId) {
    return FindComponent(objectId, componentId) != nullptr;
  }
  static void DestroyComponent(int64_t objectId, int64_t componentId) {
    if (Component* component = FindComponent(objectId, componentId))
      engine::Destroy(Ref<EngineObject>(component));
  }
  // Where the facade reads the hierarchy epoch (HierarchyEpoch.h).
  static int64_t EpochAddress() { return reinterpret_cast<int64_t>(HierarchyEpochAddress()); }

 private:
  static Component* FindComponent(int64_t objectId, int64_t componentId) {
    SceneObject* object = Find(objectId);
    if (!object) return nullptr;
    for (const auto& component : object->components()) {
      if (component->InstanceId() == componentId && component->IsAlive()) return component.get();
    }
    return nullptr;
  }
  static SceneObject* Find(int64_t id) {
    if (!Engine::Exists()) return nullptr;
    SceneObject* object = Engine::Current().FindObject(id);
    return object && object->IsAlive() ? object : nullptr;
  }
};

}  // namespace engine
