#pragma once
// The engine methods that scripts call on scene objects, components, script components and the
// object class (facade/Engine.cs, framework/engine_methods.bindings), as the engine itself serves
// them: it knows its native component classes (engine::ComponentTypes) and nothing of script
// classes. The shell's redirections replace them in every script domain and fall back on them for
// native types. Receivers are the scripts' wrappers; a receiver that stands for no live object
// makes a call do nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Message.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/script/ScriptRef.h"
#include "platform/script/ScriptType.h"

namespace Vexa::Core {

enum class MessageFamily { Send, Upwards, Broadcast };

// Where a clone goes: under a parent (a root for none), keeping its local placement or its world
// one, or at a world position and rotation.
struct ClonePlacement {
  engine::Ref<engine::Transform> parent;
  bool keepWorld = false;
  std::optional<std::pair<engine::Vector3, engine::Quaternion>> pose;

  static ClonePlacement Under(engine::Ref<engine::Transform> parent, bool keepWorld = false) {
    ClonePlacement placement;
    placement.parent = std::move(parent);
    placement.keepWorld = keepWorld;
    return placement;
  }

  engine::Ref<engine::SceneObject> Clone(const engine::SceneObject& source) const;
};

class EngineMethodBindings {
 public:
  // A script's Type argument (a System.Type object) as the type it names.
  static script::ScriptType TypeOf(const script::ScriptRef& typeObject);

  static script::ScriptRef AddComponent(const script::ScriptType& type,
                                        const script::ScriptRef& self) {
    return AddNative(type, self);
  }
  static script::ScriptRef AddComponent(const script::ScriptRef& self,
                                        const script::ScriptRef& componentType) {
    return AddNative(TypeOf(componentType), self);
  }
  static script::ScriptRef AddNative(const script::ScriptType& type, const script::ScriptRef& self);

  static script::ScriptRef GetComponent(const script::ScriptType& type,
                                        const script::ScriptRef& self);
  static script::ScriptRef GetComponents(const script::ScriptType& type,
                                         const script::ScriptRef& self);
  static script::ScriptRef GetComponent(const script::ScriptRef& self, const std::string& type);
  // The native components of `type` on the object, as wrappers.
  static std::vector<script::ScriptRef> NativeComponents(const script::ScriptType& type,
                                                         const engine::SceneObject& object);

  // Without options a script's send requires a receiver.
  static void SendMessage(const script::ScriptRef& self, const std::string& name) {
    Send(MessageFamily::Send, self, name, {}, engine::SendMessageOptions::RequireReceiver);
  }
  static void SendMessage(const script::ScriptRef& self, const std::string& name,
                          const script::ScriptRef& value) {
    Send(MessageFamily::Send, self, name, value, engine::SendMessageOptions::RequireReceiver);
  }
  static void SendMessage(const script::ScriptRef& self, const std::string& name, int32_t options) {
    Send(MessageFamily::Send, self, name, {}, static_cast<engine::SendMessageOptions>(options));
  }
  static void SendMessage(const script::ScriptRef& self, const std::string& name,
                          const script::ScriptRef& value, int32_t options) {
    Send(MessageFamily::Send, self, name, value, static_cast<engine::SendMessageOptions>(options));
  }
  static void SendMessageUpwards(const script::ScriptRef& self, const std::string& name) {
    Send(MessageFamily::Upwards, self, name, {}, engine::SendMessageOptions::RequireReceiver);
  }
  static void SendMessageUpwards(const script::ScriptRef& self, const std::string& name,
                                 const script::ScriptRef& value) {
    Send(MessageFamily::Upwards, self, name, value, engine::SendMessageOptions::RequireReceiver);
  }
  static void SendMessageUpwards(const script::ScriptRef& self, const std::string& name,
                                 int32_t options) {
    Send(MessageFamily::Upwards, self, name, {}, static_cast<engine::SendMessageOptions>(options));
  }
  static void SendMessageUpwards(const script::ScriptRef& self, const std::string& name,
                                 const script::ScriptRef& value, int32_t options) {
    Send(MessageFamily::Upwards, self, name, value,
         static_cast<engine::SendMessageOptions>(options));
  }
  static void BroadcastMessage(const script::ScriptRef& self, const std::string& name) {
    Send(MessageFamily::Broadcast, self, name, {}, engine::SendMessageOptions::RequireReceiver);
  }
  static void BroadcastMessage(const script::ScriptRef& self, const std::string& name,
                               const script::ScriptRef& value) {
    Send(MessageFamily::Broadcast, self, name, value, engine::SendMessageOptions::RequireReceiver);
  }
  static void BroadcastMessage(const script::ScriptRef& self, const std::string& name,
                               int32_t options) {
    Send(MessageFamily::Broadcast, self, name, {},
         static_cast<engine::SendMessageOptions>(options));
  }
  static void BroadcastMessage(const script::ScriptRef& self, const std::string& name,
                               const script::ScriptRef& value, int32_t options) {
    Send(MessageFamily::Broadcast, self, name, value,
         static_cast<engine::SendMessageOptions>(options));
  }
  // The engine's delivery of a message by name to the native components; a value reaches them
  // as a flag, a number or an engine object, anything else as none.
  static void Send(MessageFamily family, const script::ScriptRef& self, const std::string& name,
                   const script::ScriptRef& value, engine::SendMessageOptions options);
  static void Send(MessageFamily family, engine::SceneObject& object, const std::string& name,
                   const script::ScriptRef& value, engine::SendMessageOptions options);

  // Delayed messages of the behaviour that carries the receiver.
  static void Invoke(const script::ScriptRef& self, const std::string& name, float time);
  static void InvokeRepeating(const script::ScriptRef& self, const std::string& name, float time,
                              float repeatRate);
  static void CancelInvoke(const script::ScriptRef& self);
  static void CancelInvoke(const script::ScriptRef& self, const std::string& name);
  static bool IsInvoking(const script::ScriptRef& self);
  static bool IsInvoking(const script::ScriptRef& self, const std::string& name);

  // Live native components of `type` on active objects, as a typed array / the first one.
  static script::ScriptRef FindObjectsOfType(const script::ScriptRef& type) {
    return FindObjectsOfType(TypeOf(type));
  }
  static script::ScriptRef FindObjectsOfType(const script::ScriptType& type);
  static script::ScriptRef FindObjectOfType(const script::ScriptRef& type) {
    return FindObjectOfType(TypeOf(type));
  }
  static script::ScriptRef FindObjectOfType(const script::ScriptType& type);

  // The engine's cloning: a scene object's wrapper gives the clone's, a native component's the
  // clone's component of its class; anything else raises an ArgumentException.
  static script::ScriptRef Instantiate(const script::ScriptRef& original) {
    return Instantiate(original, ClonePlacement{});
  }
  static script::ScriptRef Instantiate(const script::ScriptRef& original,
                                       const script::ScriptRef& parent) {
    return Instantiate(original, ClonePlacement::Under(TransformOf(parent)));
  }
  static script::ScriptRef Instantiate(const script::ScriptRef& original,
                                       const script::ScriptRef& parent, bool worldPositionStays) {
    return Instantiate(original, ClonePlacement::Under(TransformOf(parent), worldPositionStays));
  }
  static script::ScriptRef Instantiate(const script::ScriptRef& original, float px, float py,
                                       float pz, float rx, float ry, float rz, float rw) {
    return Instantiate(original, Posed(px, py, pz, rx, ry, rz, rw, {}));
  }
  static script::ScriptRef Instantiate(const script::ScriptRef& original, float px, float py,
                                       float pz, float rx, float ry, float rz, float rw,
                                       const script::ScriptRef& parent) {
    return Instantiate(original, Posed(px, py, pz, rx, ry, rz, rw, parent));
  }
  static script::ScriptRef Instantiate(const script::ScriptRef& original,
                                       const ClonePlacement& placement);
  static ClonePlacement Posed(float px, float py, float pz, float rx, float ry, float rz, float rw,
                              const script::ScriptRef& parent);
  static engine::Ref<engine::Transform> TransformOf(const script::ScriptRef& parent);
  // The clone's component of the class that scripts know `source` by.
  static engine::Ref<engine::Component> Counterpart(const engine::Component& source,
                                                    const engine::SceneObject& clone);
};

}  // namespace Vexa::Core
