#pragma once
// Transform: the place of a scene object in its hierarchy (parent, ordered children, lookup of a
// child by path) and its position, scale and layout rectangle.

#include <string_view>
#include <vector>

#include "platform/device/Geometry.h"
#include "platform/engine/Component.h"

namespace engine {

class Transform : public Component {
 public:
  Ref<Transform> parent() const;
  // Makes this transform a child of `parent` (none: a root of its scene). A transform cannot become
  // its own descendant; such a call is logged and ignored.
  void SetParent(const Ref<Transform>& parent);

  int childCount() const { return static_cast<int>(children_.size()); }
  Ref<Transform> GetChild(int index) const;
  // Moves this transform to the end of its parent's children (drawn above its siblings). A root
  // keeps its place.
  void SetAsLastSibling();
  // The descendant at a "/"-separated path of child names ("Panel/Title"), active or not.
  Ref<Transform> Find(std::string_view path) const;
  Ref<Transform> root() const;
  bool IsChildOf(const Transform& ancestor) const;

  Vector3 localPosition;
  Vector3 localScale = Vector3::One();
  // Layout of user-interface objects: offset from the anchor and size.
  Vector2 anchoredPosition;
  Vector2 sizeDelta;

 private:
  friend class SceneObject;
  friend class Engine;
  void DetachFromParent();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
