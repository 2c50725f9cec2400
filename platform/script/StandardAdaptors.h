#pragma once
// The adaptors that come with the interpreter layer: native stand-ins of script classes that
// implement the class library's routine enumerators, derive from its exception base, or are
// asynchronous state machines. Through them native code drives or reads such a script object;
// each call reaches the script's own implementation of the interface member.

#include <string>

#include "platform/script/AdaptorRegistry.h"
#include "platform/script/ScriptMethod.h"
#include "platform/script/ScriptRef.h"
#include "platform/script/ScriptValue.h"

namespace script {

// Generic and plain enumerator, disposable.
class ScriptEnumerator {
 public:
  explicit ScriptEnumerator(ScriptRef instance);
  // False at the routine's end, when the instance is gone or when its MoveNext threw (logged).
  bool MoveNext() const;
  ScriptValue Current() const;
  void Reset() const;
  // Nothing for an enumerator that is not disposable.
  void Dispose() const;
  const ScriptRef& Instance() const { return instance_; }

 private:
  ScriptRef instance_;
  ScriptMethod moveNext_, current_, reset_, dispose_;
};

class ScriptException {
 public:
  explicit ScriptException(ScriptRef instance);
  std::string Message() const;
  std::string StackTrace() const;
  const ScriptRef& Instance() const { return instance_; }

 private:
  std::string Text(const ScriptMethod& getter) const;

  ScriptRef instance_;
  ScriptMethod message_, stackTrace_;
};

class ScriptStateMachine {
 public:
  explicit ScriptStateMachine(ScriptRef instance);
  void MoveNext() const;
  void SetStateMachine(const ScriptRef& stateMachine) const;
  const ScriptRef& Instance() const { return instance_; }

 private:
  ScriptRef instance_;
  ScriptMethod moveNext_, setStateMachine_;
};

CrossBindingAdaptor EnumeratorAdaptor();
CrossBindingAdaptor ExceptionAdaptor();
CrossBindingAdaptor AsyncStateMachineAdaptor();

}  // namespace script
