#include "framework/EngineMethodBindings.h"

#include <variant>

#include "framework/EngineWrappers.h"
#include "framework/ScriptCarrier.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Lookup.h"
#include "platform/script/ScriptArray.h"
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptValue.h"

namespace Vexa::Core {
namespace {

const engine::ComponentTypes::Entry* NativeEntry(const script::ScriptType& type) {
  return type ? engine::ComponentTypes::Find(type.FullName()) : nullptr;
}

// A script value as a native message's argument.
struct ToMessageArg {
  engine::MessageArg operator()(bool flag) const { return flag; }
  engine::MessageArg operator()(int32_t number) const { return static_cast<float>(number); }
  engine::MessageArg operator()(int64_t number) const { return static_cast<float>(number); }
  engine::MessageArg operator()(float number) const { return number; }
  engine::MessageArg operator()(double number) const { return static_cast<float>(number); }
  engine::MessageArg operator()(const script::ScriptRef& object) const {
    if (engine::Ref<engine::Component> native = EngineWrappers::NativeComponentOf(object))
      return engine::Ref<engine::EngineObject>(native);
    if (EngineWrappers::IsSceneObject(object))
      return engine::Ref<engine::EngineObject>(EngineWrappers::SceneObjectOf(object));
    return std::monostate{};
  }
  engine::MessageArg operator()(const auto&) const { return std::monostate{}; }
};

engine::MessageArg MessageArgOf(const script::ScriptRef& value) {
  return std::visit(ToMessageArg{}, script::Unboxed(value));
}

// The behaviour a delayed message goes to: a script component's carrier or a native behaviour.
engine::Ref<engine::Behaviour> BehaviourOf(const script::ScriptRef& self) {
  if (engine::Ref<ScriptCarrier> carrier = EngineWrappers::CarrierOf(self)) return carrier;
  return engine::RefCast<engine::Behaviour>(EngineWrappers::NativeComponentOf(self));
}

std::vector<script::ScriptRef> WrapAll(const std::shared_ptr<script::DomainState>& domain,
                                       const std::vector<engine::Ref<engine::Component>>& found) {
  std::vector<script::ScriptRef> wrappers;
  for (const auto& component : found) {
    if (script::ScriptRef wrapper = EngineWrappers::Wrap(domain, component.get()))
      wrappers.push_back(std::move(wrapper));
  }
  return wrappers;
}

std::vector<engine::Ref<engine::Component>> FindAllNative(
    const engine::ComponentTypes::Entry& entry) {
  std::vector<engine::Ref<engine::Component>> found;
  for (const auto& component : engine::FindObjectsOfType<engine::Component>()) {
    if (entry.matches(*component)) found.push_back(component);
  }
  return found;
}

}  // namespace

script::ScriptType EngineMethodBindings::TypeOf(const script::ScriptRef& typeObject) {
  return script::ScriptType::FromTypeObject(typeObject);
}

script::ScriptRef EngineMethodBindings::AddNative(const script::ScriptType& type,
                                                  const script::ScriptRef& self) {
  engine::Ref<engine::SceneObject> object = EngineWrappers::SceneObjectOf(self);
  const engine::ComponentTypes::Entry* entry = NativeEntry(type);
  if (!object || !entry || !entry->add) return {};
  return EngineWrappers::Wrap(type.Owner(), entry->add(*object).get());
}

std::vector<script::ScriptRef> EngineMethodBindings::NativeComponents(
    const script::ScriptType& type, const engine::SceneObject& object) {
  const engine::ComponentTypes::Entry* entry = NativeEntry(type);
  std::vector<engine::Ref<engine::Component>> found;
  if (entry) {
    for (const auto& component : object.GetComponents<engine::Component>()) {
      if (entry->matches(*component)) found.push_back(component);
    }
  }
  return WrapAll(type.Owner(), found);
}

script::ScriptRef EngineMethodBindings::GetComponent(const script::ScriptType& type,
                                                     const script::ScriptRef& self) {
  engine::Ref<engine::SceneObject> object = EngineWrappers::SceneObjectOf(self);
  if (!object) return {};
  std::vector<script::ScriptRef> found = NativeComponents(type, *object);
  return found.empty() ? script::ScriptRef() : found.front();
}

script::ScriptRef EngineMethodBindings::GetComponents(const script::ScriptType& type,
                                                      const script::ScriptRef& self) {
  engine::Ref<engine::SceneObject> object = EngineWrappers::SceneObjectOf(self);
  return script::NewArray(
      type, object ? NativeComponents(type, *object) : std::vector<script::ScriptRef>());
}

script::ScriptRef EngineMethodBindings::GetComponent(const script::ScriptRef& self,
                                                     const std::string& type) {
  engine::Ref<engine::SceneObject> object = EngineWrappers::SceneObjectOf(self);
  if (!object) return {};
  return EngineWrappers::Wrap(self.Owner(), engine::ComponentTypes::GetByName(*object, type).get());
}

void EngineMethodBindings::Send(MessageFamily family, const script::ScriptRef& self,
                                const std::string& name, const script::ScriptRef& value,
                                engine::SendMessageOptions options) {
  if (engine::Ref<engine::SceneObject> object = EngineWrappers::SceneObjectOf(self))
    Send(family, *object, name, value, options);
}

void EngineMethodBindings::Send(MessageFamily family, engine::SceneObject& object,
                                const std::string& name, const script::ScriptRef& value,
                                engine::SendMessageOptions options) {
  const engine::MessageArg arg = MessageArgOf(value);
  switch (family) {
    case MessageFamily::Send:
      object.SendMessage(name, arg, options);
      break;
    case MessageFamily::Upwards:
      object.SendMessageUpwards(name, arg, options);
      break;
    case MessageFamily::Broadcast:
      object.BroadcastMessage(name, arg, options);
      break;
  }
}

void EngineMethodBindings::Invoke(const script::ScriptRef& self, const std::string& name,
                                  float time) {
  if (engine::Ref<engine::Behaviour> behaviour = BehaviourOf(self)) behaviour->Invoke(name, time);
}

void EngineMethodBindings::InvokeRepeating(const script::ScriptRef& self, const std::string& name,
                                           float time, float repeatRate) {
  if (engine::Ref<engine::Behaviour> behaviour = BehaviourOf(self))
    behaviour->InvokeRepeating(name, time, repeatRate);
}

void EngineMethodBindings::CancelInvoke(const script::ScriptRef& self) {
  if (engine::Ref<engine::Behaviour> behaviour = BehaviourOf(self)) behaviour->CancelInvoke();
}

void EngineMethodBindings::CancelInvoke(const script::ScriptRef& self, const std::string& name) {
  if (engine::Ref<engine::Behaviour> behaviour = BehaviourOf(self)) behaviour->CancelInvoke(name);
}

bool EngineMethodBindings::IsInvoking(const script::ScriptRef& self) {
  engine::Ref<engine::Behaviour> behaviour = BehaviourOf(self);
  return behaviour && behaviour->IsInvoking();
}

bool EngineMethodBindings::IsInvoking(const script::ScriptRef& self, const std::string& name) {
  engine::Ref<engine::Behaviour> behaviour = BehaviourOf(self);
  return behaviour && behaviour->IsInvoking(name);
}

script::ScriptRef EngineMethodBindings::FindObjectsOfType(const script::ScriptType& type) {
  const engine::ComponentTypes::Entry* entry = NativeEntry(type);
  return script::NewArray(type, entry ? WrapAll(type.Owner(), FindAllNative(*entry))
                                      : std::vector<script::ScriptRef>());
}

script::ScriptRef EngineMethodBindings::FindObjectOfType(const script::ScriptType& type) {
  const engine::ComponentTypes::Entry* entry = NativeEntry(type);
  if (!entry) return {};
  std::vector<engine::Ref<engine::Component>> found = FindAllNative(*entry);
  return found.empty() ? script::ScriptRef()
                       : EngineWrappers::Wrap(type.Owner(), found.front().get());
}

}  // namespace Vexa::Core

namespace Vexa::Core {

engine::Ref<engine::SceneObject> ClonePlacement::Clone(const engine::SceneObject& source) const {
  if (pose) return source.Instantiate(pose->first, pose->second, parent);
  return source.Instantiate(parent, keepWorld);
}

ClonePlacement EngineMethodBindings::Posed(float px, float py, float pz, float rx, float ry,
                                           float rz, float rw, const script::ScriptRef& parent) {
  ClonePlacement placement = ClonePlacement::Under(TransformOf(parent));
  placement.pose.emplace(engine::Vector3{px, py, pz}, engine::Quaternion{rx, ry, rz, rw});
  return placement;
}

engine::Ref<engine::Transform> EngineMethodBindings::TransformOf(const script::ScriptRef& parent) {
  return engine::RefCast<engine::Transform>(EngineWrappers::NativeComponentOf(parent));
}

engine::Ref<engine::Component> EngineMethodBindings::Counterpart(const engine::Component& source,
                                                                 const engine::SceneObject& clone) {
  const engine::ComponentTypes::Entry* entry = engine::ComponentTypes::Of(source);
  if (!entry) return nullptr;
  for (const auto& component : clone.GetComponents<engine::Component>()) {
    if (entry->matches(*component)) return component;
  }
  return nullptr;
}

script::ScriptRef EngineMethodBindings::Instantiate(const script::ScriptRef& original,
                                                    const ClonePlacement& placement) {
  engine::Ref<engine::SceneObject> source = EngineWrappers::SceneObjectOf(original);
  if (!source) {
    script::RaiseInScript(script::ScriptError::Argument,
                          "The Object you want to instantiate is null.");
    return {};
  }
  engine::Ref<engine::SceneObject> clone = placement.Clone(*source);
  if (engine::Ref<engine::Component> native = EngineWrappers::NativeComponentOf(original))
    return EngineWrappers::Wrap(original.Owner(), Counterpart(*native, *clone).get());
  return EngineWrappers::Wrap(original.Owner(), clone.get());
}

}  // namespace Vexa::Core
