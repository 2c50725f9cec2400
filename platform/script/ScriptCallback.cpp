#include "platform/script/ScriptCallback.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "platform/device/Debug.h"
#include "platform/script/DomainScope.h"
#include "platform/script/DomainState.h"
#include "platform/script/Invocation.h"

namespace script {

ScriptCallback::ScriptCallback(ScriptRef target, DelegateShape shape)
    : target_(std::move(target)), shape_(std::move(shape)) {}

ScriptCallback ScriptCallback::Failing(const ScriptCallback& plain, std::string error) {
  ScriptCallback failing = plain;
  failing.failure_ = std::move(error);
  return failing;
}

InvokeResult ScriptCallback::Invoke(const std::vector<ScriptValue>& arguments) const {
  if (!failure_.empty()) {
    engine::Debug::LogException(failure_);
    return {InvokeStatus::Threw, {}};
  }
  auto state = target_.Owner();
  if (!state) return {InvokeStatus::Unavailable, {}};
  DomainScope scope(*state);
  MonoObject* delegate = scope ? target_.Get() : nullptr;
  if (!delegate) return {InvokeStatus::Unavailable, {}};
  MonoMethod* invoke = mono_get_delegate_invoke(mono_object_get_class(delegate));
  return InvokeMethod(state, invoke, delegate, arguments, true);
}

}  // namespace script
