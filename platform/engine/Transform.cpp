/*
 * Links transforms into a tree through a raw parent pointer and an ordered child list, which
 * change together. World position, rotation and scale are not stored: each read recurses up the
 * parents, so it sees their latest local values at a cost that grows with depth. The setters run
 * the same formulas backwards to find the local value. The upward walks end only because SetParent
 * refuses cycles.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/base/Fail.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace engine {

namespace {
[[maybe_unused]] const bool kScriptsNameIt =
    ComponentTypes::Register<Transform>("Engine.Transform", /*addable=*/false);
}  // namespace

Ref<Transform> Transform::parent() const {
  return Ref<Transform>(parent_);
}

// The local values stay as they are, so the object's world placement follows the new parent.
void Transform::SetParent(const Ref<Transform>& new_parent) {
  Transform* target = new_parent.get();
  if (target == parent_) return;
  // With B a child of A, A.SetParent(B) would close a loop in which root() never ends.
  FAIL_COND_MSG(
      target && (target == this || target->IsChildOf(*this)),
      "cannot make \"" + Name() + "\" a child of its own descendant \"" + target->Name() + "\"");
  SceneObject& object = *gameObject();
  // A new parent can switch the object on or off, so its state is taken before and after the move
  // and the engine hears only of a change.
  bool was_active = object.activeInHierarchy();
  DetachFromParent();
  if (target) {
    parent_ = target;
    target->children_.push_back(this);
    // Only a new parent brings a scene; an object that becomes a root keeps the one it had.
    object.AssignScene(target->gameObject()->scene_handle_);
  }
  bool now_active = object.activeInHierarchy();
  if (was_active != now_active) Engine::Current().OnActivationChanged(object, now_active);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  // The parent's list must lose this child before parent_, the only way to reach that list, is
  // cleared.
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_->children_.push_back(this);
}

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return Ref<Transform>(children_[static_cast<size_t>(index)]);
}

// Takes one name per round: "Panel/Title" looks for "Panel" here, then for "Title" below it. The
// first living child of a name is followed, with no return to a later one of the same name.
Ref<Transform> Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view piece = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    auto match = std::find_if(
        current->children_.begin(), current->children_.end(),
        [piece](Transform* child) { return child->IsAlive() && child->Name() == piece; });
    current = match == current->children_.end() ? nullptr : *match;
  }
  // Still being at this transform means the path was empty, which finds nothing.
  return current == this ? Ref<Transform>() : Ref<Transform>(const_cast<Transform*>(current));
}

Ref<Transform> Transform::root() const {
  const Transform* current = this;
  while (current->parent_)
    current = current->parent_;
  return Ref<Transform>(const_cast<Transform*>(current));
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition;
  // Scale, then rotate, then move: under an unrotated parent at x = 10 with scale 2, local x = 1
  // lands at 12.
  return parent_->position() +
         parent_->rotation() * Vector3::Scale(parent_->lossyScale(), localPosition);
}

void Transform::SetPosition(const Vector3& world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  // Undoes position() in reverse order: world 12 less 10 gives 2, and 2 divided by scale 2 gives
  // local 1.
  Vector3 scaled = parent_->rotation().Inverse() * (world - parent_->position());
  Vector3 scale = parent_->lossyScale();
  auto unscale = [](float value, float factor, float kept) {
    return factor == 0 ? kept : value / factor;
  };
  localPosition = {unscale(scaled.x, scale.x, localPosition.x),
                   unscale(scaled.y, scale.y, localPosition.y),
                   unscale(scaled.z, scale.z, localPosition.z)};
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
  localRotation = parent_ ? parent_->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* current = this; current; current = current->parent_) {
    if (current == &ancestor) return true;
  }
  return false;
}

}  // namespace engine
