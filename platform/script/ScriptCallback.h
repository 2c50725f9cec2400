#pragma once
// A script delegate held by native code, callable from any thread: the call attaches the thread,
// enters the domain through its gate and catches and logs the script's exceptions. Inert once its
// domain is disposed.

#include <string>
#include <vector>

#include "platform/script/DelegateShape.h"
#include "platform/script/ScriptRef.h"
#include "platform/script/ScriptValue.h"

namespace script {

class ScriptCallback {
 public:
  ScriptCallback() = default;
  ScriptCallback(ScriptRef target, DelegateShape shape);
  // `plain` kept, but every invocation fails with `error` (logged as an exception, status Threw):
  // what a converter makes of a callback of another shape than the one it wraps.
  static ScriptCallback Failing(const ScriptCallback& plain, std::string error);

  bool IsAlive() const { return target_.IsLive(); }
  explicit operator bool() const { return IsAlive(); }
  const DelegateShape& Shape() const { return shape_; }
  const ScriptRef& Target() const { return target_; }

  InvokeResult Invoke(const std::vector<ScriptValue>& arguments = {}) const;
  // A callback without arguments can stand where C++ takes a plain callable
  // (std::function<void()>).
  void operator()() const { Invoke(); }

 private:
  ScriptRef target_;
  DelegateShape shape_;
  std::string failure_;
};

}  // namespace script
