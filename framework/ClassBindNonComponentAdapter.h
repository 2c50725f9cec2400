#pragma once
// The cross-binding adaptor for script classes bound to a scene object without being components
// (QBehaviour classes among them). Its component wakes the script; for a QBehaviour class it then
// runs "Check", registers the wake-up marker, runs "OnEnable" and registers "Start". Nothing else
// is forwarded.

#include <string_view>

#include "framework/ScriptCarrier.h"
#include "platform/script/AdaptorRegistry.h"

namespace Qorvane::Core::DO_NOT_USE {

namespace ClassBindNonComponentAdapter {

inline constexpr const char* kBaseType = "Qorvane.Core.DO_NOT_USE.ClassBindNonComponent";
inline constexpr const char* kAdaptorType =
    "Qorvane.Core.DO_NOT_USE.ClassBindNonComponentAdapter.Adaptor";

script::CrossBindingAdaptor Binding();

class Adaptor : public Vexa::Core::ScriptCarrier {
 public:
  // The script type is a QBehaviour type (set by the scene binding).
  bool isQBehaviour = false;

  // A new, unwired adaptor of the same kind (the cloning wires it with a copy of the instance).
  std::shared_ptr<engine::Component> Clone() const override;

  bool Receive(std::string_view message, const engine::MessageArg& arg) override;

 protected:
  std::string_view Register() override;
  std::string_view FamilyName() const override { return kAdaptorType; }
};

}  // namespace ClassBindNonComponentAdapter

}  // namespace Qorvane::Core::DO_NOT_USE
