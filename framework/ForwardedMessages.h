#pragma once
// The engine messages that the component adaptor forwards to same-named script methods: the name,
// the parameter count the script method is looked up with, and how the engine's argument crosses.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Vexa::Core {

enum class MessageArgument {
  None,
  Bool,          // has focus, paused
  Float,         // break force
  Int,           // layer index
  EngineObject,  // collider, collision, hit, joint, particle object
  Two,           // two arguments, forwarded through ComponentAdapter::Adaptor::Forward
};

struct ForwardedMessage {
  std::string_view name;
  int parameterCount;
  MessageArgument argument;
};

inline constexpr std::array<ForwardedMessage, 56> kForwardedMessages{{
    // object state
    {"OnEnable", 0, MessageArgument::None},
    {"OnDisable", 0, MessageArgument::None},
    {"OnDestroy", 0, MessageArgument::None},
    {"OnValidate", 0, MessageArgument::None},
    {"OnBecameVisible", 0, MessageArgument::None},
    {"OnBecameInvisible", 0, MessageArgument::None},
    {"OnTransformChildrenChanged", 0, MessageArgument::None},
    {"OnTransformParentChanged", 0, MessageArgument::None},
    {"OnBeforeTransformParentChanged", 0, MessageArgument::None},
    {"OnRectTransformDimensionsChange", 0, MessageArgument::None},
    {"OnCanvasGroupChanged", 0, MessageArgument::None},
    {"OnCanvasHierarchyChanged", 0, MessageArgument::None},
    {"OnDidApplyAnimationProperties", 0, MessageArgument::None},
    // application
    {"OnApplicationQuit", 0, MessageArgument::None},
    {"OnApplicationFocus", 1, MessageArgument::Bool},
    {"OnApplicationPause", 1, MessageArgument::Bool},
    // pointer
    {"OnMouseDown", 0, MessageArgument::None},
    {"OnMouseDrag", 0, MessageArgument::None},
    {"OnMouseEnter", 0, MessageArgument::None},
    {"OnMouseExit", 0, MessageArgument::None},
    {"OnMouseOver", 0, MessageArgument::None},
    {"OnMouseUp", 0, MessageArgument::None},
    {"OnMouseUpAsButton", 0, MessageArgument::None},
    // rendering
    {"OnPreCull", 0, MessageArgument::None},
    {"OnPreRender", 0, MessageArgument::None},
    {"OnPostRender", 0, MessageArgument::None},
    {"OnRenderObject", 0, MessageArgument::None},
    {"OnWillRenderObject", 0, MessageArgument::None},
    {"OnDrawGizmos", 0, MessageArgument::None},
    {"OnDrawGizmosSelected", 0, MessageArgument::None},
    {"OnGUI", 0, MessageArgument::None},
    {"OnRenderImage", 2, MessageArgument::Two},
    // physics 3D
    {"OnTriggerEnter", 1, MessageArgument::EngineObject},
    {"OnTriggerStay", 1, MessageArgument::EngineObject},
    {"OnTriggerExit", 1, MessageArgument::EngineObject},
    {"OnCollisionEnter", 1, MessageArgument::EngineObject},
    {"OnCollisionStay", 1, MessageArgument::EngineObject},
    {"OnCollisionExit", 1, MessageArgument::EngineObject},
    {"OnControllerColliderHit", 1, MessageArgument::EngineObject},
    {"OnJointBreak", 1, MessageArgument::Float},
    // physics 2D
    {"OnTriggerEnter2D", 1, MessageArgument::EngineObject},
    {"OnTriggerStay2D", 1, MessageArgument::EngineObject},
    {"OnTriggerExit2D", 1, MessageArgument::EngineObject},
    {"OnCollisionEnter2D", 1, MessageArgument::EngineObject},
    {"OnCollisionStay2D", 1, MessageArgument::EngineObject},
    {"OnCollisionExit2D", 1, MessageArgument::EngineObject},
    {"OnJointBreak2D", 1, MessageArgument::EngineObject},
    // particles
    {"OnParticleCollision", 1, MessageArgument::EngineObject},
    {"OnParticleTrigger", 0, MessageArgument::None},
    {"OnParticleSystemStopped", 0, MessageArgument::None},
    {"OnParticleUpdateJobScheduled", 0, MessageArgument::None},
    // animation and audio
    {"OnAnimatorMove", 0, MessageArgument::None},
    {"OnAnimatorIK", 1, MessageArgument::Int},
    {"OnAudioFilterRead", 2, MessageArgument::Two},
    // network
    {"OnConnectedToServer", 0, MessageArgument::None},
    {"OnServerInitialized", 0, MessageArgument::None},
}};

// The position of a forwarded message in the table.
constexpr std::optional<size_t> ForwardedMessageIndex(std::string_view name) {
  for (size_t i = 0; i < kForwardedMessages.size(); ++i) {
    if (kForwardedMessages[i].name == name) return i;
  }
  return std::nullopt;
}

}  // namespace Vexa::Core
