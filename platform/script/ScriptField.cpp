#include "platform/script/ScriptField.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "platform/device/Debug.h"
#include "platform/script/CallReadiness.h"
#include "platform/script/DomainState.h"
#include "platform/script/Marshal.h"

namespace script {
namespace {

bool IsStaticField(MonoClassField* field) {
  return (mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) != 0;
}

std::string FieldLabel(MonoClassField* field) {
  return ClassName(mono_field_get_parent(field)) + "." + mono_field_get_name(field);
}

// Statics of an open generic type do not exist, and Mono aborts on reaching them or on a throwing
// type initializer: refused (logged) before. A type that passed is not checked again.
bool StaticsReachable(DomainState& state, MonoClassField* field) {
  // Readiness is recorded per declaring type, so one passed check covers all static fields of that
  // type. A refusal is not recorded, so the next access checks and logs again.
  MonoClass* type = mono_field_get_parent(field);
  if (state.StaticsReady(type)) return true;
  if (HasOpenTypeParameters(type)) {
    engine::Debug::LogError("field " + FieldLabel(field) +
                            ": a static field of an open generic type has no value");
    return false;
  }
  if (!InitializeType(type, "field " + FieldLabel(field))) return false;
  state.MarkStaticsReady(type);
  return true;
}

// The instance to use for `field`: null for static fields; logs when it does not fit.
bool ResolveTarget(DomainState& state, MonoClassField* field, const ScriptRef& instance,
                   MonoObject*& target) {
  // Null together with a true result means a static field; Set relies on this to choose how it
  // stores.
  target = nullptr;
  if (IsStaticField(field)) return StaticsReachable(state, field);
  // A reference owned by another domain counts as no object. The isinst test also accepts derived
  // classes, so an instance of a subclass fits a field declared on its base.
  MonoObject* object = instance.Owner().get() == &state ? instance.Get() : nullptr;
  if (object && mono_object_isinst(object, mono_field_get_parent(field))) {
    target = object;
    return true;
  }
  engine::Debug::LogError("field " + FieldLabel(field) + ": " + DescribeValue(instance) +
                          " is not an instance of its type");
  return false;
}

}  // namespace

ScriptField::ScriptField(std::weak_ptr<DomainState> owner, MonoClassField* field)
    : DomainHandle(std::move(owner), field != nullptr), field_(field) {}

std::string ScriptField::Name() const {
  return Inside(std::string(), [&](auto&) { return std::string(mono_field_get_name(field_)); });
}

std::string ScriptField::TypeName() const {
  return Inside(std::string(),
                [&](auto&) { return script::TypeName(mono_field_get_type(field_)); });
}

bool ScriptField::IsStatic() const {
  return Inside(false, [&](auto&) { return IsStaticField(field_); });
}

ScriptValue ScriptField::Get(const ScriptRef& instance) const {
  return Inside(ScriptValue(), [&](const std::shared_ptr<DomainState>& state) -> ScriptValue {
    MonoObject* target = nullptr;
    if (!ResolveTarget(*state, field_, instance, target)) return std::monostate{};
    MonoObject* value = mono_field_get_value_object(state->domain, field_, target);
    return FromManaged(state, mono_field_get_type(field_), value);
  });
}

bool ScriptField::Set(const ScriptRef& instance, const ScriptValue& value) const {
  return Inside(false, [&](const std::shared_ptr<DomainState>& state) {
    if (mono_field_get_flags(field_) & MONO_FIELD_ATTR_LITERAL) {
      engine::Debug::LogError("field " + FieldLabel(field_) + " is a constant and keeps its value");
      return false;
    }
    MonoObject* target = nullptr;
    if (!ResolveTarget(*state, field_, instance, target)) return false;
    ValueSlot slot;
    void* data = nullptr;
    std::string error;
    if (!ToManaged(*state, mono_field_get_type(field_), value, slot, data, error)) {
      engine::Debug::LogError("field " + FieldLabel(field_) + ": " + error);
      return false;
    }
    if (target) {
      mono_field_set_value(target, field_, data);
    } else {
      mono_field_static_set_value(mono_class_vtable(state->domain, mono_field_get_parent(field_)),
                                  field_, data);
    }
    return true;
  });
}

}  // namespace script
