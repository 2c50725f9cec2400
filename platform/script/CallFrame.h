#pragma once
// One internal call in progress, as a binding or redirection handler sees it: typed access to the
// arguments, the result slot, the type argument of a generic member, and errors raised into the
// calling script. Arguments that do not have the asked kind raise an InvalidCastException.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/script/BindingTable.h"
#include "platform/script/ScriptCallback.h"
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptType.h"
#include "platform/script/ScriptValue.h"

namespace script {

class DomainState;
class ScriptDomain;

class CallFrame {
 public:
  CallFrame(const BoundMethod& method, DomainState* state, void** arguments, void* result);

  const BoundMethod& Method() const { return method_; }
  // The domain of the call (null only when called outside any script domain).
  ScriptDomain* Domain() const;
  DomainState* State() const { return state_; }

  // Indexes count the extern's parameters, a generic member's Type first.
  int ArgumentCount() const { return static_cast<int>(method_.parameters.size()); }
  bool GetBool(int index);
  int32_t GetInt(int index);
  int64_t GetLong(int index);
  float GetFloat(int index);
  double GetDouble(int index);
  std::u16string GetString(int index);
  std::string GetUtf8(int index);
  // The text form of an object argument (its ToString(); "" for null), UTF-8.
  std::string GetText(int index);
  ScriptRef GetObject(int index);
  MonoObject* GetRawObject(int index);
  // A delegate argument as a callback, after the domain's delegate rules (registered shape, or a
  // converter for a named callback type); refused ones raise NotSupportedException and give an
  // empty callback.
  ScriptCallback GetCallback(int index);
  // The generic member's type argument.
  ScriptType GetTypeArgument();

  void Return(bool value);
  void Return(int32_t value);
  void Return(int64_t value);
  void Return(float value);
  void Return(double value);
  void Return(std::u16string_view value);
  void ReturnUtf8(std::string_view value);
  void Return(const ScriptRef& value);
  void Return(const ScriptValue& value);

  // Raises `kind` in the calling script when the internal call returns.
  void Raise(ScriptError kind, std::string_view message);
  bool Failed() const { return failed_; }

 private:
  bool Check(int index, ValueKind kind) {
    return !failed_ && index >= 0 && index < ArgumentCount() && method_.parameters[index] == kind
               ? true
               : CheckSlow(index, kind);
  }
  bool CheckResult(ValueKind kind) {
    return !failed_ && method_.result == kind ? true : CheckResultSlow(kind);
  }
  bool CheckSlow(int index, ValueKind kind);
  bool CheckResultSlow(ValueKind kind);
  void* Slot(int index) const { return arguments_[index]; }

  const BoundMethod& method_;
  DomainState* state_;
  void** arguments_;
  void* result_;
  bool failed_ = false;
};

}  // namespace script
