#pragma once
// Transform: the place of a scene object in its hierarchy (parent, ordered children, lookup of a
// child by path), its position, rotation and scale, and its layout rectangle.

#include <string_view>
#include <vector>

#include "platform/device/Geometry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"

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

  // In world space, through the parents' positions, rotations and scales (a parent's scale is
  // taken along its own axes). Setting one keeps the local value of an axis that a parent scales
  // to zero.
  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 lossyScale() const;

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::One();
  // Layout of user-interface objects: the anchors in the parent's rectangle (shares of its size),
  // the pivot in this rectangle, the pivot's offset from the anchor and the size beyond the
  // anchors' span.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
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
