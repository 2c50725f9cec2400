#include "framework/ComponentAdapter.h"

#include <variant>

#include "framework/LifeCycleMgr.h"
#include "framework/ScriptInstanceRecord.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Message.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/DomainState.h"
#include "platform/script/ScriptDomain.h"
#include "platform/script/ScriptType.h"

namespace ComponentAdapter {
namespace {

using Vexa::Core::ForwardedMessage;
using Vexa::Core::kForwardedMessages;
using Vexa::Core::MessageArgument;

constexpr std::string_view kOnAnimatorMove = "OnAnimatorMove";
constexpr const char* kAdaptorInterface = "Vexa.Core.ICrossBindingAdaptor";
constexpr size_t kOnAnimatorMoveIndex = *Vexa::Core::ForwardedMessageIndex(kOnAnimatorMove);
constexpr size_t kOnRenderImageIndex = *Vexa::Core::ForwardedMessageIndex("OnRenderImage");

// The facade's wrapper of a scene object, or null for anything else.
script::ScriptValue WrapperOf(const Vexa::Core::ScriptInstanceRecord& record,
                              const engine::MessageArg& arg) {
  const auto* object = std::get_if<engine::Ref<engine::EngineObject>>(&arg);
  auto* sceneObject = object ? dynamic_cast<engine::SceneObject*>(object->get()) : nullptr;
  std::shared_ptr<script::DomainState> domain = record.Instance().Owner();
  if (!sceneObject || !domain) return {};
  script::ScriptType wrappers(domain, domain->FindClass("Engine.GameObject"));
  return wrappers.Method("FromId", 1)
      .Invoke({script::ScriptValue(sceneObject->InstanceId())})
      .value;
}

bool FlagOf(const engine::MessageArg& arg) {
  const auto* flag = std::get_if<bool>(&arg);
  return flag && *flag;
}

float NumberOf(const engine::MessageArg& arg) {
  const auto* number = std::get_if<float>(&arg);
  return number ? *number : 0.0f;
}

std::vector<script::ScriptValue> ArgumentsOf(const Vexa::Core::ScriptInstanceRecord& record,
                                             const ForwardedMessage& message,
                                             const engine::MessageArg& arg) {
  switch (message.argument) {
    case MessageArgument::None:
      return {};
    case MessageArgument::Bool:
      return {FlagOf(arg)};
    case MessageArgument::Float:
      return {NumberOf(arg)};
    case MessageArgument::Int:
      return {static_cast<int32_t>(NumberOf(arg))};
    case MessageArgument::EngineObject:
      return {WrapperOf(record, arg)};
    case MessageArgument::Two:
      return {script::ScriptValue(), script::ScriptValue()};
  }
  return {};
}

}  // namespace

bool NeedsGeneratedAdapter(const script::ScriptDomain& domain, const script::ScriptType& type) {
  script::ScriptType nativeBase = type.BaseType();
  while (nativeBase && nativeBase.IsScriptType())
    nativeBase = nativeBase.BaseType();
  script::ScriptType adaptorInterface = domain.GetType(kAdaptorInterface);
  return adaptorInterface && nativeBase && nativeBase.IsSubclassOf(adaptorInterface);
}

script::CrossBindingAdaptor Binding() {
  return {kBaseType, kAdaptorType, [](const script::ScriptRef& instance) {
            auto adaptor = std::make_shared<Adaptor>();
            adaptor->SetILInstance(instance);
            return std::shared_ptr<void>(adaptor);
          }};
}

void Adaptor::Reset() {
  lookups_ = {};
  Unwire();
}

std::shared_ptr<engine::Component> Adaptor::Clone() const {
  auto copy = std::make_shared<Adaptor>();
  copy->SetEnabled(enabled());
  return copy;
}

// The adaptor has a method for every message it forwards, whether the script has one or not.
bool Adaptor::Receive(std::string_view message, const engine::MessageArg& arg) {
  if (message == engine::message::kOnDestroy) {
    OnDestroyed();
    return true;
  }
  if (message == kOnAnimatorMove) {
    OnAnimatorMove();
    return true;
  }
  std::optional<size_t> index = Vexa::Core::ForwardedMessageIndex(message);
  if (!index) return false;
  if (HasInstance()) ForwardMessage(*index, arg);
  return true;
}

void Adaptor::ForwardMessage(size_t index, const engine::MessageArg& arg) {
  if (kForwardedMessages[index].name == engine::message::kOnEnable) {
    if (_destoryed || !engine::Engine::Exists()) return;
    // The script's "Awake" always comes first: a wake-up waiting for this object ends now.
    CompleteWaitingWake();
    if (!awaked) return;
  }
  ForwardAt(index, ArgumentsOf(*Record(), kForwardedMessages[index], arg));
}

void Adaptor::Forward(std::string_view message, const std::vector<script::ScriptValue>& arguments) {
  if (std::optional<size_t> index = Vexa::Core::ForwardedMessageIndex(message))
    ForwardAt(*index, arguments);
}

bool Adaptor::ForwardAt(size_t index, const std::vector<script::ScriptValue>& arguments) {
  std::optional<script::ScriptMethod>& lookup = lookups_[index];
  if (!lookup) {
    const ForwardedMessage& message = kForwardedMessages[index];
    lookup = HasInstance() ? Record()->Type().Method(message.name, message.parameterCount)
                           : script::ScriptMethod();
  }
  if (!*lookup) return false;
  InvokeScript(*lookup, arguments);
  return true;
}

// Without a script method the animator moves the object itself.
void Adaptor::OnAnimatorMove() {
  if (!HasInstance() || ForwardAt(kOnAnimatorMoveIndex, {})) return;
  if (auto animator = GetComponent<engine::Animator>()) animator->ApplyBuiltinRootMotion();
}

void Adaptor::OnRenderImage(const engine::Ref<engine::RenderTexture>& source,
                            const engine::Ref<engine::RenderTexture>& destination) {
  if (!HasInstance()) return;
  if (!_hasChecked) {
    _isCamera = GetComponent<engine::Camera>() != nullptr;
    _hasChecked = true;
  }
  if (_isCamera) engine::Graphics::Blit(source, destination);
  ForwardAt(kOnRenderImageIndex, {script::ScriptValue(), script::ScriptValue()});
}

std::string_view Adaptor::Register() {
  if (!Vexa::Core::LifeCycleMgr::RegisterComponent(*Record(), *gameObject()))
    return "LifeCycleMgr registration";
  return {};
}

void Adaptor::OnDestroyed() {
  _destoryed = true;
  ForwardAt(*Vexa::Core::ForwardedMessageIndex(engine::message::kOnDestroy), {});
  if (engine::Engine::Exists() && HasInstance())
    Vexa::Core::LifeCycleMgr::Unregister(*Record(), /*removeItems=*/true);
  DropInstance();
}

}  // namespace ComponentAdapter
