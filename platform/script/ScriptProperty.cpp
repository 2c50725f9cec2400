#include "platform/script/ScriptProperty.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "platform/device/Debug.h"
#include "platform/script/DomainState.h"
#include "platform/script/Invocation.h"
#include "platform/script/Marshal.h"

namespace script {

ScriptProperty::ScriptProperty(std::weak_ptr<DomainState> owner, MonoProperty* property)
    : DomainHandle(std::move(owner), property != nullptr), property_(property) {}

std::string ScriptProperty::Name() const {
  return Inside(std::string(),
                [&](auto&) { return std::string(mono_property_get_name(property_)); });
}

bool ScriptProperty::CanRead() const {
  return Inside(false, [&](auto&) { return mono_property_get_get_method(property_) != nullptr; });
}

bool ScriptProperty::CanWrite() const {
  return Inside(false, [&](auto&) { return mono_property_get_set_method(property_) != nullptr; });
}

ScriptValue ScriptProperty::Get(const ScriptRef& instance) const {
  return Inside(ScriptValue(), [&](const std::shared_ptr<DomainState>& state) -> ScriptValue {
    MonoMethod* getter = mono_property_get_get_method(property_);
    if (!getter) return std::monostate{};
    MonoObject* target = instance.Owner() == state ? instance.Get() : nullptr;
    return InvokeMethod(state, getter, target, {}).value;
  });
}

bool ScriptProperty::Set(const ScriptRef& instance, const ScriptValue& value) const {
  return Inside(false, [&](const std::shared_ptr<DomainState>& state) {
    MonoMethod* setter = mono_property_get_set_method(property_);
    if (!setter) {
      engine::Debug::LogError("property " + std::string(mono_property_get_name(property_)) +
                              " has no setter");
      return false;
    }
    MonoObject* target = instance.Owner() == state ? instance.Get() : nullptr;
    return InvokeMethod(state, setter, target, {value}).Ok();
  });
}

}  // namespace script
