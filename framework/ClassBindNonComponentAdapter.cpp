#include "framework/ClassBindNonComponentAdapter.h"

#include "framework/LifeCycleMgr.h"
#include "framework/ScriptInstanceRecord.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Message.h"

namespace Qorvane::Core::DO_NOT_USE::ClassBindNonComponentAdapter {

script::CrossBindingAdaptor Binding() {
  return {kBaseType, kAdaptorType, [](const script::ScriptRef& instance) {
            auto adaptor = std::make_shared<Adaptor>();
            adaptor->SetILInstance(instance);
            return std::shared_ptr<void>(adaptor);
          }};
}

std::shared_ptr<engine::Component> Adaptor::Clone() const {
  auto copy = std::make_shared<Adaptor>();
  copy->SetEnabled(enabled());
  copy->isQBehaviour = isQBehaviour;
  return copy;
}

std::string_view Adaptor::Register() {
  if (!isQBehaviour) return {};
  script::ScriptMethod check = GetMethodInfo("Check");
  if (!check) return "Check (the QBehaviour class has no method Check)";
  if (!InvokeScript(check).Ok()) return "Check";
  if (!Vexa::Core::LifeCycleMgr::RegisterAwakeMarker(*Record())) return "LifeCycleMgr registration";
  if (script::ScriptMethod enable = GetMethodInfo("OnEnable")) {
    if (!InvokeScript(enable).Ok()) return "OnEnable";
  }
  if (!Vexa::Core::LifeCycleMgr::RegisterStart(*Record())) return "LifeCycleMgr registration";
  return {};
}

// Only the destruction matters; a pending start call of the script no longer runs.
bool Adaptor::Receive(std::string_view message, const engine::MessageArg&) {
  if (message != engine::message::kOnDestroy) return false;
  _destoryed = true;
  if (engine::Engine::Exists() && HasInstance())
    Vexa::Core::LifeCycleMgr::Unregister(*Record(), /*removeItems=*/false);
  DropInstance();
  return true;
}

}  // namespace Qorvane::Core::DO_NOT_USE::ClassBindNonComponentAdapter
