/*
 * Answers reflection questions about one Mono class and makes instances of it. The queries run
 * their body through Inside, whose first argument is the result for a view that is no longer live.
 * Views of related classes and members get the same owner_, so they go inert with the same domain.
 * Member lists walk from the class up through its parents. Both New overloads check the class,
 * allocate, run a constructor where one applies, and only then take a handle.
 */
#include "platform/script/ScriptType.h"

#include <algorithm>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include "platform/device/Debug.h"
#include "platform/script/CallReadiness.h"
#include "platform/script/DomainScope.h"
#include "platform/script/DomainState.h"
#include "platform/script/Invocation.h"
#include "platform/script/Marshal.h"
#include "platform/script/ScriptField.h"
#include "platform/script/ScriptMethod.h"
#include "platform/script/ScriptProperty.h"

namespace script {
namespace {

// Instances cannot be made of interfaces, abstract or open generic types, strings, arrays and
// delegates.
bool CanInstantiate(MonoClass* klass, std::string& why) {
  // The interface test comes first because interfaces carry the abstract flag as well, and the
  // message should give the closer reason. `why` is written only on refusal; the New that takes
  // arguments relies on it staying empty otherwise.
  const uint32_t flags = mono_class_get_flags(klass);
  if (flags & MONO_TYPE_ATTR_INTERFACE) {
    why = "it is an interface";
  } else if (flags & MONO_TYPE_ATTR_ABSTRACT) {
    why = "it is abstract";
  } else if (HasOpenTypeParameters(klass)) {
    why = "it is an open generic type";
  } else if (klass == mono_get_string_class() || mono_class_get_rank(klass) > 0) {
    why = "strings and arrays are not made this way";
  } else if (mono_class_is_delegate(klass)) {
    why = "a delegate is made from a method (invoking one made this way ends the process)";
  } else {
    return true;
  }
  return false;
}

template <class Each>
void ForClassAndBases(MonoClass* klass, Each each) {
  // Goes from the class itself up to System.Object. An interface has no parent, so just the
  // interface is visited.
  for (MonoClass* k = klass; k; k = mono_class_get_parent(k))
    each(k);
}

}  // namespace

ScriptType ScriptType::FromTypeObject(const ScriptRef& typeObject) {
  std::shared_ptr<DomainState> state = typeObject.Owner();
  if (!state) return {};
  DomainScope scope(state);
  // The raw pointer is fetched after the domain is entered and used only while the scope is open.
  // A scope that did not open is handled like a missing object.
  MonoObject* held = scope ? typeObject.Get() : nullptr;
  if (!held ||
      !mono_object_isinst(held, mono_class_from_name(mono_get_corlib(), "System", "Type"))) {
    return {};
  }
  MonoType* type = mono_reflection_type_get_type(reinterpret_cast<MonoReflectionType*>(held));
  // A null class gives an empty view even though the domain is alive.
  return ScriptType(state, type ? mono_class_from_mono_type(type) : nullptr);
}

// The base class is told whether there is a class at all, so a caller may pass on a lookup result
// that can be null and test the view afterwards.
ScriptType::ScriptType(std::weak_ptr<DomainState> owner, MonoClass* klass)
    : DomainHandle(std::move(owner), klass != nullptr), class_(klass) {}

std::string ScriptType::FullName() const {
  return Inside(std::string(), [&](auto&) { return ClassName(class_); });
}

std::string ScriptType::Name() const {
  return Inside(std::string(), [&](auto&) { return std::string(mono_class_get_name(class_)); });
}

std::string ScriptType::Namespace() const {
  return Inside(std::string(),
                [&](auto&) { return std::string(mono_class_get_namespace(class_)); });
}

bool ScriptType::IsValueType() const {
  return Inside(false, [&](auto&) { return mono_class_is_valuetype(class_) != 0; });
}

bool ScriptType::IsInterface() const {
  return Inside(
      false, [&](auto&) { return (mono_class_get_flags(class_) & MONO_TYPE_ATTR_INTERFACE) != 0; });
}

bool ScriptType::IsScriptType() const {
  return Inside(false,
                [&](auto& state) { return state->IsScriptImage(mono_class_get_image(class_)); });
}

ScriptType ScriptType::BaseType() const {
  return Inside(ScriptType(), [&](auto&) {
    // Null for System.Object and for interfaces, which gives an empty view.
    MonoClass* parent = mono_class_get_parent(class_);
    return parent ? ScriptType(owner_, parent) : ScriptType();
  });
}

// Works through a stack that starts with the class and its bases; each interface found is pushed
// too, so that the interfaces it extends are reached. The search in `found` keeps an interface
// inherited by two routes from being listed twice. Bases are popped before the class: if D
// implements IX and its base B implements IY, the result is IY, IX, so callers can't expect the
// type's own interfaces first.
std::vector<ScriptType> ScriptType::Interfaces() const {
  return Inside(std::vector<ScriptType>(), [&](auto&) {
    std::vector<MonoClass*> found;
    std::vector<MonoClass*> pending;
    ForClassAndBases(class_, [&](MonoClass* k) { pending.push_back(k); });
    while (!pending.empty()) {
      MonoClass* k = pending.back();
      pending.pop_back();
      void* iterator = nullptr;
      while (MonoClass* iface = mono_class_get_interfaces(k, &iterator)) {
        if (std::find(found.begin(), found.end(), iface) != found.end()) continue;
        found.push_back(iface);
        pending.push_back(iface);
      }
    }
    std::vector<ScriptType> out;
    for (MonoClass* iface : found)
      out.emplace_back(owner_, iface);
    return out;
  });
}

bool ScriptType::IsSubclassOf(const ScriptType& other, bool includeInterfaces) const {
  // Mono counts a class as a subclass of itself, so equality is ruled out here to keep the test
  // strict. Views with different owners never match.
  if (!other || class_ == other.class_ || other.Owner() != Owner()) return false;
  return Inside(false, [&](auto&) {
    return mono_class_is_subclass_of(class_, other.class_, includeInterfaces) != 0;
  });
}

// Mono's iterator yields only what one class declares, hence the walk over the bases. The iterator
// must start at null again for each class, so it is declared inside the callback.
std::vector<ScriptField> ScriptType::Fields() const {
  return Inside(std::vector<ScriptField>(), [&](auto&) {
    std::vector<ScriptField> out;
    ForClassAndBases(class_, [&](MonoClass* k) {
      void* iterator = nullptr;
      while (MonoClassField* field = mono_class_get_fields(k, &iterator)) {
        out.emplace_back(owner_, field);
      }
    });
    return out;
  });
}

std::vector<ScriptProperty> ScriptType::Properties() const {
  return Inside(std::vector<ScriptProperty>(), [&](auto&) {
    std::vector<ScriptProperty> out;
    ForClassAndBases(class_, [&](MonoClass* k) {
      void* iterator = nullptr;
      while (MonoProperty* property = mono_class_get_properties(k, &iterator)) {
        out.emplace_back(owner_, property);
      }
    });
    return out;
  });
}

// An overridden method is listed once for each class that declares it, the most derived first. A
// search by name that stops at the first match therefore finds the override.
std::vector<ScriptMethod> ScriptType::Methods() const {
  return Inside(std::vector<ScriptMethod>(), [&](auto&) {
    std::vector<ScriptMethod> out;
    ForClassAndBases(class_, [&](MonoClass* k) {
      void* iterator = nullptr;
      while (MonoMethod* method = mono_class_get_methods(k, &iterator)) {
        out.emplace_back(owner_, method);
      }
    });
    return out;
  });
}

ScriptField ScriptType::Field(std::string_view name) const {
  // Mono expects a terminated C string, which a string_view does not guarantee.
  const std::string wanted(name);
  return Inside(ScriptField(), [&](auto&) {
    // Stops at the first match, so a field that hides one of the same name in a base class is the
    // one returned.
    for (MonoClass* k = class_; k; k = mono_class_get_parent(k)) {
      if (MonoClassField* field = mono_class_get_field_from_name(k, wanted.c_str())) {
        return ScriptField(owner_, field);
      }
    }
    return ScriptField();
  });
}

ScriptProperty ScriptType::Property(std::string_view name) const {
  const std::string wanted(name);
  return Inside(ScriptProperty(), [&](auto&) {
    for (MonoClass* k = class_; k; k = mono_class_get_parent(k)) {
      if (MonoProperty* property = mono_class_get_property_from_name(k, wanted.c_str())) {
        return ScriptProperty(owner_, property);
      }
    }
    return ScriptProperty();
  });
}

ScriptMethod ScriptType::Method(std::string_view name, int parameterCount) const {
  return Inside(ScriptMethod(), [&](auto& state) {
    // The lookup goes through the domain's state and not straight to Mono, because that is where
    // found methods are cached.
    MonoMethod* method = state->FindMethod(class_, name, parameterCount);
    return method ? ScriptMethod(owner_, method) : ScriptMethod();
  });
}

ScriptRef ScriptType::New(bool runConstructor) const {
  return Inside(ScriptRef(), [&](auto& state) {
    std::string why;
    if (!CanInstantiate(class_, why)) {
      engine::Debug::LogError("cannot create an instance of " + ClassName(class_) + ": " + why);
      return ScriptRef();
    }
    MonoMethod* constructor =
        runConstructor ? mono_class_get_method_from_name(class_, ".ctor", 0) : nullptr;
    // A class without a parameterless constructor is refused, but a struct usually declares none:
    // its constructor stays null, the invocation below is skipped and the zeroed instance is the
    // result.
    if (runConstructor && !constructor && !mono_class_is_valuetype(class_)) {
      engine::Debug::LogError("cannot create an instance of " + ClassName(class_) +
                              ": it has no parameterless constructor");
      return ScriptRef();
    }
    // Only allocates, with all fields zero; no constructor has run yet.
    MonoObject* object = mono_object_new(state->domain, class_);
    // If the constructor fails, the half-built object is dropped before a handle exists, so there
    // is nothing to free and the collector takes it.
    if (!object || (constructor && !InvokeMethod(state, constructor, object, {}, true).Ok())) {
      return ScriptRef();
    }
    return ScriptRef::Hold(state, object);
  });
}

ScriptRef ScriptType::New(const std::vector<ScriptValue>& constructorArguments) const {
  return Inside(ScriptRef(), [&](auto& state) {
    std::string why;
    const int count = static_cast<int>(constructorArguments.size());
    // Chosen by the number of arguments alone; whether the values fit the parameter types shows
    // only when the constructor is invoked. An empty list still requires a declared constructor,
    // so a struct without one is refused here although New(true) makes it.
    MonoMethod* constructor = mono_class_get_method_from_name(class_, ".ctor", count);
    // CanInstantiate must run first, as it fills `why`. A missing constructor is reported only for
    // a class that could be made otherwise: an interface given 2 arguments logs "it is an
    // interface", not the parameter count.
    if (CanInstantiate(class_, why) && !constructor) {
      why = "it has no constructor with " + std::to_string(count) + " parameters";
    }
    if (!why.empty()) {
      engine::Debug::LogError("cannot create an instance of " + ClassName(class_) + ": " + why);
      return ScriptRef();
    }
    MonoObject* object = mono_object_new(state->domain, class_);
    if (!object || !InvokeMethod(state, constructor, object, constructorArguments, true).Ok()) {
      return ScriptRef();
    }
    return ScriptRef::Hold(state, object);
  });
}

}  // namespace script
