#pragma once
// A field of a script domain's type: read and write on an instance (or the type, when static).

#include <memory>
#include <string>

#include "platform/script/DomainHandle.h"
#include "platform/script/ScriptValue.h"

typedef struct _MonoClassField MonoClassField;

namespace script {

class DomainState;

class ScriptField : public DomainHandle {
 public:
  ScriptField() = default;
  ScriptField(std::weak_ptr<DomainState> owner, MonoClassField* field);

  explicit operator bool() const { return IsLive(); }
  std::string Name() const;
  // Mono's name of the field's type ("System.Int32").
  std::string TypeName() const;
  bool IsStatic() const;

  // Static fields ignore `instance`. Failures (no fitting instance, a value that does not fit) are
  // logged and yield null / false.
  ScriptValue Get(const ScriptRef& instance) const;
  bool Set(const ScriptRef& instance, const ScriptValue& value) const;

 private:
  MonoClassField* field_ = nullptr;
};

}  // namespace script
