#pragma once
// A method of a script domain's type, invocable by handle.

#include <memory>
#include <string>
#include <vector>

#include "platform/script/DomainHandle.h"
#include "platform/script/ScriptValue.h"

typedef struct _MonoMethod MonoMethod;

namespace script {

class DomainState;
class ScriptType;

class ScriptMethod : public DomainHandle {
 public:
  ScriptMethod() = default;
  ScriptMethod(std::weak_ptr<DomainState> owner, MonoMethod* method);

  explicit operator bool() const { return IsLive(); }
  std::string Name() const;
  int ParameterCount() const;
  bool IsStatic() const;
  ScriptType DeclaringType() const;

  // Calls the method: static methods with an empty `instance`; on an instance the override of the
  // instance's class runs. Managed exceptions are caught and logged with their stack trace.
  InvokeResult Invoke(const ScriptRef& instance,
                      const std::vector<ScriptValue>& arguments = {}) const;
  InvokeResult Invoke(const std::vector<ScriptValue>& arguments = {}) const;

  MonoMethod* Method() const { return method_; }

 private:
  MonoMethod* method_ = nullptr;
};

}  // namespace script
