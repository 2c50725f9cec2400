/*
 * Wraps a Mono method pointer and a weak link to its domain for metadata queries and calls.
 * Queries enter the domain and answer with an empty, zero or false result when that is not
 * possible. Both Invoke overloads end in InvokeMethod, which receives the arguments unconverted.
 */
#include "platform/script/ScriptMethod.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>

#include "platform/script/DomainScope.h"
#include "platform/script/DomainState.h"
#include "platform/script/Invocation.h"
#include "platform/script/ScriptType.h"

namespace script {

ScriptMethod::ScriptMethod(std::weak_ptr<DomainState> owner, MonoMethod* method)
    : owner_(std::move(owner)), method_(method) {}

ScriptMethod::operator bool() const {
  // The liveness check is the one in ScriptType's bool conversion, made on the declaring type.
  return method_ && DeclaringType();
}

std::string ScriptMethod::Name() const {
  auto state = owner_.lock();
  if (!state || !method_) return {};
  DomainScope scope(*state);
  return scope ? mono_method_get_name(method_) : "";
}

int ScriptMethod::ParameterCount() const {
  auto state = owner_.lock();
  if (!state || !method_) return 0;
  DomainScope scope(*state);
  // The receiver is not counted: an instance method M(int a, string b) gives 2, the same as a
  // static one.
  return scope ? static_cast<int>(mono_signature_get_param_count(mono_method_signature(method_)))
               : 0;
}

bool ScriptMethod::IsStatic() const {
  auto state = owner_.lock();
  if (!state || !method_) return false;
  DomainScope scope(*state);
  return scope && (mono_method_get_flags(method_, nullptr) & MONO_METHOD_ATTR_STATIC);
}

ScriptType ScriptMethod::DeclaringType() const {
  return method_ ? ScriptType(owner_, mono_method_get_class(method_)) : ScriptType();
}

InvokeResult ScriptMethod::Invoke(const ScriptRef& instance,
                                  const std::vector<ScriptValue>& arguments) const {
  auto state = owner_.lock();
  if (!state || !method_) return {InvokeStatus::Unavailable, {}};
  DomainScope scope(*state);
  if (!scope) return {InvokeStatus::Unavailable, {}};
  // Read only after the scope is entered. An empty, disposed or foreign reference becomes a null
  // target, just as in a static call.
  MonoObject* target = instance.Owner() == state ? instance.Get() : nullptr;
  return InvokeMethod(state, method_, target, arguments);
}

InvokeResult ScriptMethod::Invoke(const std::vector<ScriptValue>& arguments) const {
  return Invoke(ScriptRef(), arguments);
}

}  // namespace script
