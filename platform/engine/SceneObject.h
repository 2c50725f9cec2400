#pragma once
// SceneObject: a named object of a scene with a transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device/Geometry.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Message.h"
#include "platform/engine/Quaternion.h"

namespace engine {

class Component;
class Transform;
class Scene;

class SceneObject : public EngineObject {
 public:
  static constexpr std::string_view kDefaultName = "New Game Object";

  // A new active root object in the active scene.
  static Ref<SceneObject> Create(std::string name = std::string(kDefaultName));
  // The first active object with this name (or "/"-separated path from a root), in any loaded
  // scene.
  static Ref<SceneObject> Find(std::string_view name_or_path);

  std::string Name() const override { return name_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Ref<Transform> transform() const;
  Transform& transformRef() const { return *transform_; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  void SetHideFlags(HideFlags flags);

  Scene scene() const;
  // Moves this object's root, with all its children, into the scene that survives scene loads.
  void SurviveSceneLoads();
  bool survivesSceneLoad() const;

  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    Ref<T> ref(component);
    Attach(component);
    return ref;
  }

  template <class T>
  Ref<T> GetComponent() const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get()); match && match->IsAlive())
        return Ref<T>(match);
    }
    return nullptr;
  }

  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> found;
    CollectComponents<T>(found);
    return found;
  }

  // Components of this object and its descendants, depth first; inactive objects only on request.
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<Ref<T>> found;
    VisitHierarchy(include_inactive,
                   [&found](const SceneObject& object) { object.CollectComponents<T>(found); });
    return found;
  }
  template <class T>
  Ref<T> GetComponentInChildren(bool include_inactive = false) const {
    auto found = GetComponentsInChildren<T>(include_inactive);
    return found.empty() ? nullptr : found.front();
  }

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // A copy of this object and its descendants, in this object's scene: names (the root's with
  // "(Clone)" added), active and hide flags, local placement and layout, and every component that
  // copies itself (Component::Clone). It becomes a child of `parent` (a root for none), keeping
  // its local placement, or its world position and rotation with `keepWorld`. The copied
  // components wake once the whole copy exists.
  Ref<SceneObject> Instantiate(const Ref<Transform>& parent = nullptr,
                               bool keepWorld = false) const;
  // The same, placed at a world position and rotation.
  Ref<SceneObject> Instantiate(const Vector3& position, const Quaternion& rotation,
                               const Ref<Transform>& parent = nullptr) const;

  // Delivers a message by name to every component of this object. With RequireReceiver, reaching
  // no component that has the method is logged as an error.
  void SendMessage(std::string_view message, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
  // The same for this object, then each ancestor up to the root.
  void SendMessageUpwards(std::string_view message, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
  // The same for this object and its active descendants, depth first (nothing when inactive).
  void BroadcastMessage(std::string_view message, const MessageArg& arg = {},
                        SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

  template <class F>
  void VisitHierarchy(bool include_inactive, F&& visit) const;
  // The objects of the direct children, in order.
  std::vector<SceneObject*> Children() const;

 private:
  friend class Engine;
  friend class Transform;

  void Attach(std::shared_ptr<Component> component);
  // Delivers a message to this object's components; true when one of them has the method.
  bool Deliver(std::string_view message, const MessageArg& arg);
  // The copy of this subtree under `parent` (none: a root), left inactive.
  std::shared_ptr<SceneObject> CloneTree(Transform* parent) const;
  void Detach(Component& component);
  // Moves this object and its descendants into a scene (0: no scene).
  void AssignScene(int scene_handle);
  template <class T>
  void CollectComponents(std::vector<Ref<T>>& found) const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get()); match && match->IsAlive())
        found.emplace_back(match);
    }
  }

  std::string name_;
  bool active_self_ = true;
  int scene_handle_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::shared_ptr<Component>> components_;
};

template <class F>
void SceneObject::VisitHierarchy(bool include_inactive, F&& visit) const {
  if (!IsAlive() || (!include_inactive && !activeInHierarchy())) return;
  visit(*this);
  for (SceneObject* child : Children())
    child->VisitHierarchy(include_inactive, visit);
}

}  // namespace engine

#include "platform/engine/Transform.h"
