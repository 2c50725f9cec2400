#pragma once
// ComponentAdapter: the cross-binding adaptor for script classes that derive from the engine's
// behaviour component (Engine.MonoBehaviour in the facade). Its component Adaptor carries the
// script instance on a scene object: the wake-up calls the script's "Awake" and registers its
// "Start", "FixedUpdate", "Update" and "LateUpdate" with the life-cycle scheduler; 56 engine
// messages are forwarded to same-named script methods, each looked up once by name and parameter
// count.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/ForwardedMessages.h"
#include "framework/ScriptCarrier.h"
#include "platform/engine/RenderTexture.h"
#include "platform/script/AdaptorRegistry.h"

namespace script {
class ScriptDomain;
}

namespace ComponentAdapter {

inline constexpr const char* kBaseType = "Engine.MonoBehaviour";
inline constexpr const char* kAdaptorType = "ComponentAdapter.Adaptor";

// What the adaptor registration gives the interpreter.
script::CrossBindingAdaptor Binding();

// Whether a script component class needs an adaptor class of its own: its nearest native base is
// an adaptor itself, and the shell has none such. Every other component class (deriving from
// Engine.MonoBehaviour directly or through a facade class such as ExampleAPI) is carried by
// Adaptor.
bool NeedsGeneratedAdapter(const script::ScriptDomain& domain, const script::ScriptType& type);

class Adaptor : public Vexa::Core::ScriptCarrier {
 public:
  // Back to unwired before a cloned adaptor is wired again: the message lookups, the wake-up
  // flags, the instance and the domain.
  void Reset();
  // A new, unwired adaptor (the cloning wires it with a copy of the instance).
  std::shared_ptr<engine::Component> Clone() const override;

  // Every engine message arrives here; the forwarded ones reach the script.
  bool Receive(std::string_view message, const engine::MessageArg& arg) override;
  // Forwards a message with its arguments (the two-argument messages come this way).
  void Forward(std::string_view message, const std::vector<script::ScriptValue>& arguments);
  // The camera's rendered image: on a camera's object it is first copied to `destination`, then
  // the script's "OnRenderImage" runs (render textures reach scripts as null: they have no script
  // type).
  void OnRenderImage(const engine::Ref<engine::RenderTexture>& source,
                     const engine::Ref<engine::RenderTexture>& destination);

 protected:
  std::string_view Register() override;
  std::string_view FamilyName() const override { return kAdaptorType; }

 private:
  // False when the script has no such method.
  bool ForwardAt(size_t index, const std::vector<script::ScriptValue>& arguments);
  // An engine message to the script instance (OnEnable only once the script is awake).
  void ForwardMessage(size_t index, const engine::MessageArg& arg);
  void OnAnimatorMove();
  void OnDestroyed();

  // One cached lookup per forwarded message (engaged: the lookup was made).
  std::array<std::optional<script::ScriptMethod>, Vexa::Core::kForwardedMessages.size()> lookups_;
  // Whether the object carries a camera, tested once (not cleared by Reset).
  bool _isCamera = false;
  bool _hasChecked = false;
};

}  // namespace ComponentAdapter
