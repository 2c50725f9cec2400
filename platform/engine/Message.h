#pragma once
// Engine messages delivered by name to components (object state changes, application notices and
// the other callbacks that script adaptors forward). One table serves every component.

#include <cstdint>
#include <string_view>
#include <variant>

#include "platform/engine/Ref.h"

namespace engine {

class EngineObject;

// The argument of a message: none, a flag (focus, pause), a number, or an engine object.
using MessageArg = std::variant<std::monostate, bool, float, Ref<EngineObject>>;

// Whether a send by name that reaches no component with that method is an error.
enum class SendMessageOptions : int32_t { RequireReceiver = 0, DontRequireReceiver = 1 };

namespace message {
inline constexpr std::string_view kOnEnable = "OnEnable";
inline constexpr std::string_view kOnDisable = "OnDisable";
inline constexpr std::string_view kOnDestroy = "OnDestroy";
inline constexpr std::string_view kOnApplicationQuit = "OnApplicationQuit";
inline constexpr std::string_view kOnApplicationFocus = "OnApplicationFocus";
inline constexpr std::string_view kOnApplicationPause = "OnApplicationPause";
inline constexpr std::string_view kOnTransformParentChanged = "OnTransformParentChanged";
inline constexpr std::string_view kOnTransformChildrenChanged = "OnTransformChildrenChanged";
}  // namespace message

}  // namespace engine
