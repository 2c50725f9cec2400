/*
 * Works on two linked structures: the component list an object owns and the tree reached through
 * its transform. Activity, scene membership, messages and copying walk that tree, and activity is
 * computed from the flags on demand rather than stored. Attach links a component to its object
 * before the engine is told of it. Copying builds an inactive subtree with CloneTree, which
 * Instantiate then names, places and activates, in that order.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace engine {

Ref<SceneObject> SceneObject::Create(std::string name) {
  return Ref<SceneObject>(Engine::Current().NewObject(std::move(name)));
}

Ref<SceneObject> SceneObject::Find(std::string_view name_or_path) {
  size_t slash = name_or_path.find('/');
  std::string_view first = name_or_path.substr(0, slash);
  for (const auto& object : Engine::Current().objects()) {
    if (!object->IsAlive() || !object->activeInHierarchy() || object->name_ != first) continue;
    if (slash == std::string_view::npos) return Ref<SceneObject>(object);
    if (object->transform_->parent_) continue;  // a path starts at a root
    // For "A/B/C" the root must be named "A" and its transform looks up "B/C". When that fails or
    // the child is inactive, the search goes on with the next root of that name.
    Ref<Transform> child = object->transform_->Find(name_or_path.substr(slash + 1));
    if (child && child->gameObject()->activeInHierarchy()) return child->gameObject();
  }
  return nullptr;
}

std::vector<SceneObject*> SceneObject::Children() const {
  std::vector<SceneObject*> children;
  for (Transform* child : transform_->children_)
    children.push_back(child->owner_);
  return children;
}

Ref<Transform> SceneObject::transform() const {
  return Ref<Transform>(transform_);
}

bool SceneObject::activeInHierarchy() const {
  for (const Transform* current = transform_; current; current = current->parent_) {
    if (!current->gameObject()->active_self_) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (active_self_ == active) return;
  // Under an inactive parent the flag changes but the effective state does not, so the engine is
  // told only when the two readings differ.
  bool was_active = activeInHierarchy();
  active_self_ = active;
  bool now_active = activeInHierarchy();
  if (was_active != now_active) Engine::Current().OnActivationChanged(*this, now_active);
}

void SceneObject::SetHideFlags(HideFlags flags) {
  EngineObject::SetHideFlags(flags);
  // Scene 0 counts as surviving in survivesSceneLoad. A child keeps its scene, since scenes are
  // assigned to whole trees.
  if (HasFlag(flags, HideFlags::DontSave) && !transform_->parent_) AssignScene(0);
}

Scene SceneObject::scene() const {
  return Scene(scene_handle_);
}

void SceneObject::SurviveSceneLoads() {
  transform_->root()->gameObject()->AssignScene(Engine::kSurvivingSceneHandle);
}

bool SceneObject::survivesSceneLoad() const {
  return scene_handle_ == Engine::kSurvivingSceneHandle || scene_handle_ == 0;
}

namespace {

void ReportMissingReceiver(std::string_view family, std::string_view message,
                           SendMessageOptions options, bool received) {
  if (received || options != SendMessageOptions::RequireReceiver) return;
  Debug::LogError(std::string(family) + " " + std::string(message) + " has no receiver!");
}

}  // namespace

bool SceneObject::Deliver(std::string_view message, const MessageArg& arg) {
  bool received = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    std::shared_ptr<Component> component = components_[i];
    // A receiver may attach components, so the loop goes by index and holds its own share of the
    // running one. A Receive that throws leaves received as it was, and the next component still
    // gets the message.
    if (component->IsAlive()) RunGuarded([&] { received |= component->Receive(message, arg); });
  }
  return received;
}

void SceneObject::SendMessage(std::string_view message, const MessageArg& arg,
                              SendMessageOptions options) {
  ReportMissingReceiver("SendMessage", message, options, Deliver(message, arg));
}

void SceneObject::SendMessageUpwards(std::string_view message, const MessageArg& arg,
                                     SendMessageOptions options) {
  bool received = false;
  // The parent is read after delivery, so a receiver that moves its object changes the rest of the
  // path.
  for (Ref<Transform> at = transform(); at; at = at->parent())
    received |= at->gameObject()->Deliver(message, arg);
  ReportMissingReceiver("SendMessageUpwards", message, options, received);
}

void SceneObject::BroadcastMessage(std::string_view message, const MessageArg& arg,
                                   SendMessageOptions options) {
  // The targets are gathered before any delivery because receivers may change the tree; one
  // destroyed meanwhile is skipped below. An inactive start gathers none, which RequireReceiver
  // reports.
  std::vector<Ref<SceneObject>> reached;
  VisitHierarchy(false, [&reached](const SceneObject& object) {
    reached.emplace_back(const_cast<SceneObject*>(&object));
  });
  bool received = false;
  for (const Ref<SceneObject>& object : reached) {
    if (object) received |= object->Deliver(message, arg);
  }
  ReportMissingReceiver("BroadcastMessage", message, options, received);
}

namespace {

void CopyPlacement(const Transform& from, Transform& to) {
  to.localPosition = from.localPosition;
  to.localRotation = from.localRotation;
  to.localScale = from.localScale;
  to.anchorMin = from.anchorMin;
  to.anchorMax = from.anchorMax;
  to.pivot = from.pivot;
  to.anchoredPosition = from.anchoredPosition;
  to.sizeDelta = from.sizeDelta;
}

}  // namespace

std::shared_ptr<SceneObject> SceneObject::CloneTree(Transform* parent) const {
  std::shared_ptr<SceneObject> clone = Engine::Current().NewObject(name_);
  // The clone goes inactive before it gets any copied component or child, so nothing in it becomes
  // active while half built.
  clone->SetActive(false);
  if (parent) clone->transform_->SetParent(Ref<Transform>(parent));
  // Must follow SetParent: SetHideFlags moves an object to scene 0 only while it has no parent.
  clone->SetHideFlags(hideFlags());
  CopyPlacement(*transform_, *clone->transform_);
  for (const auto& component : std::vector(components_)) {
    // The new object already has its own transform, which took the placement above.
    if (component.get() == transform_ || !component->IsAlive()) continue;
    if (std::shared_ptr<Component> copy = component->Clone()) clone->Attach(std::move(copy));
  }
  for (SceneObject* child : Children()) {
    std::shared_ptr<SceneObject> copy = child->CloneTree(clone->transform_);
    // The clone above is still inactive, so restoring the child's own flag activates nothing yet.
    copy->SetActive(child->activeSelf());
  }
  return clone;
}

Ref<SceneObject> SceneObject::Instantiate(const Ref<Transform>& parent, bool keepWorld) const {
  if (parent && keepWorld)
    return Instantiate(transform_->position(), transform_->rotation(), parent);
  std::shared_ptr<SceneObject> clone = CloneTree(parent.get());
  clone->name_ += "(Clone)";
  clone->SetActive(active_self_);
  return Ref<SceneObject>(clone);
}

Ref<SceneObject> SceneObject::Instantiate(const Vector3& position, const Quaternion& rotation,
                                          const Ref<Transform>& parent) const {
  std::shared_ptr<SceneObject> clone = CloneTree(parent.get());
  clone->name_ += "(Clone)";
  clone->transform_->SetPosition(position);
  clone->transform_->SetRotation(rotation);
  // Activation comes last, so components wake with the final name, position and rotation.
  clone->SetActive(active_self_);
  return Ref<SceneObject>(clone);
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
  component->owner_ = this;
  // The first transform attached becomes the object's transform; this pointer does not own it, the
  // list does.
  if (!transform_) transform_ = dynamic_cast<Transform*>(component.get());
  components_.push_back(component);
  Engine::Current().OnComponentAttached(*component);
}

void SceneObject::Detach(Component& component) {
  std::erase_if(components_, [&component](const auto& held) { return held.get() == &component; });
}

void SceneObject::AssignScene(int scene_handle) {
  scene_handle_ = scene_handle;
  for (Transform* child : transform_->children_)
    child->gameObject()->AssignScene(scene_handle);
}

}  // namespace engine
