/*
 * Reads and writes a managed property by running its accessor methods through InvokeMethod, so an
 * access executes managed code and can fail as a method call does. Each operation first locks the
 * weak link to the domain, and those that touch Mono metadata also enter a DomainScope.
 */
#include "platform/script/ScriptProperty.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "platform/device/Debug.h"
#include "platform/script/DomainScope.h"
#include "platform/script/DomainState.h"
#include "platform/script/Invocation.h"
#include "platform/script/Marshal.h"

namespace script {

ScriptProperty::ScriptProperty(std::weak_ptr<DomainState> owner, MonoProperty* property)
    : owner_(std::move(owner)), property_(property) {}

ScriptProperty::operator bool() const {
  auto state = owner_.lock();
  if (!state || !property_) return false;
  // The answer holds only while the lock is held, so the other operations check the domain again
  // for themselves.
  std::lock_guard lock(state->handleMutex);
  return state->alive;
}

std::string ScriptProperty::Name() const {
  auto state = owner_.lock();
  if (!state || !property_) return {};
  DomainScope scope(*state);
  return scope ? mono_property_get_name(property_) : "";
}

bool ScriptProperty::CanRead() const {
  auto state = owner_.lock();
  if (!state || !property_) return false;
  DomainScope scope(*state);
  return scope && mono_property_get_get_method(property_);
}

bool ScriptProperty::CanWrite() const {
  auto state = owner_.lock();
  if (!state || !property_) return false;
  DomainScope scope(*state);
  return scope && mono_property_get_set_method(property_);
}

ScriptValue ScriptProperty::Get(const ScriptRef& instance) const {
  auto state = owner_.lock();
  if (!state || !property_) return std::monostate{};
  DomainScope scope(*state);
  // Null either because the domain could not be entered or because the property has no getter;
  // both end quietly in a null value.
  MonoMethod* getter = scope ? mono_property_get_get_method(property_) : nullptr;
  if (!getter) return std::monostate{};
  MonoObject* target = instance.Owner() == state ? instance.Get() : nullptr;
  return InvokeMethod(state, getter, target, {}).value;
}

bool ScriptProperty::Set(const ScriptRef& instance, const ScriptValue& value) const {
  auto state = owner_.lock();
  if (!state || !property_) return false;
  DomainScope scope(*state);
  MonoMethod* setter = scope ? mono_property_get_set_method(property_) : nullptr;
  if (!setter) {
    // The name can be read only inside the domain, so a missing setter is logged and a failed
    // scope is not.
    if (scope) {
      engine::Debug::LogError("property " + std::string(mono_property_get_name(property_)) +
                              " has no setter");
    }
    return false;
  }
  MonoObject* target = instance.Owner() == state ? instance.Get() : nullptr;
  // The value is the sole argument, which suits an ordinary setter but not an indexer, whose
  // setter also takes the index.
  return InvokeMethod(state, setter, target, {value}).Ok();
}

}  // namespace script
