#pragma once
// Errors raised from native code into the calling script, as a pending exception that is thrown
// when the internal call returns (C++ frames unwind normally).

#include <string_view>

namespace script {

enum class ScriptError {
  NotSupported,
  NullReference,
  InvalidCast,
  InvalidOperation,
  Argument,
  ArgumentOutOfRange,
  KeyNotFound,
};

// Call only from inside an internal call.
void RaiseInScript(ScriptError kind, std::string_view message);

}  // namespace script
