#include "platform/script/ScriptMethod.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>

#include "platform/script/DomainState.h"
#include "platform/script/Invocation.h"
#include "platform/script/ScriptType.h"

namespace script {

ScriptMethod::ScriptMethod(std::weak_ptr<DomainState> owner, MonoMethod* method)
    : DomainHandle(std::move(owner), method != nullptr), method_(method) {}

std::string ScriptMethod::Name() const {
  return Inside(std::string(), [&](auto&) { return std::string(mono_method_get_name(method_)); });
}

int ScriptMethod::ParameterCount() const {
  return Inside(0, [&](auto&) {
    return static_cast<int>(mono_signature_get_param_count(mono_method_signature(method_)));
  });
}

bool ScriptMethod::IsStatic() const {
  return Inside(false, [&](auto&) {
    return (mono_method_get_flags(method_, nullptr) & MONO_METHOD_ATTR_STATIC) != 0;
  });
}

ScriptType ScriptMethod::DeclaringType() const {
  return ScriptType(owner_, method_ ? mono_method_get_class(method_) : nullptr);
}

InvokeResult ScriptMethod::Invoke(const ScriptRef& instance,
                                  const std::vector<ScriptValue>& arguments) const {
  return Inside(InvokeResult{InvokeStatus::Unavailable, {}},
                [&](const std::shared_ptr<DomainState>& state) {
                  MonoObject* target = instance.Owner() == state ? instance.Get() : nullptr;
                  return InvokeMethod(state, method_, target, arguments);
                });
}

InvokeResult ScriptMethod::Invoke(const std::vector<ScriptValue>& arguments) const {
  return Invoke(ScriptRef(), arguments);
}

}  // namespace script
