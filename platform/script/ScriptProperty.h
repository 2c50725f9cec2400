#pragma once
// A property of a script domain's type.

#include <memory>
#include <string>

#include "platform/script/DomainHandle.h"
#include "platform/script/ScriptValue.h"

typedef struct _MonoProperty MonoProperty;

namespace script {

class DomainState;

class ScriptProperty : public DomainHandle {
 public:
  ScriptProperty() = default;
  ScriptProperty(std::weak_ptr<DomainState> owner, MonoProperty* property);

  explicit operator bool() const { return IsLive(); }
  std::string Name() const;
  bool CanRead() const;
  bool CanWrite() const;

  // Getter / setter calls; exceptions are logged, failures yield null / false.
  ScriptValue Get(const ScriptRef& instance) const;
  bool Set(const ScriptRef& instance, const ScriptValue& value) const;

 private:
  MonoProperty* property_ = nullptr;
};

}  // namespace script
