#include "platform/script/ScriptError.h"

#include <string>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/exception.h>
#include <mono/metadata/image.h>
#include <mono/metadata/object.h>

namespace script {
namespace {

const char* ExceptionNamespace(ScriptError kind) {
  return kind == ScriptError::KeyNotFound ? "System.Collections.Generic" : "System";
}

const char* ExceptionClass(ScriptError kind) {
  switch (kind) {
    case ScriptError::NotSupported:
      return "NotSupportedException";
    case ScriptError::NullReference:
      return "NullReferenceException";
    case ScriptError::InvalidCast:
      return "InvalidCastException";
    case ScriptError::InvalidOperation:
      return "InvalidOperationException";
    case ScriptError::Argument:
      return "ArgumentException";
    case ScriptError::ArgumentOutOfRange:
      return "ArgumentOutOfRangeException";
    case ScriptError::KeyNotFound:
      return "KeyNotFoundException";
  }
  return "Exception";
}

}  // namespace

void RaiseInScript(ScriptError kind, std::string_view message) {
  const std::string text(message);
  MonoException* exception = mono_exception_from_name_msg(
      mono_get_corlib(), ExceptionNamespace(kind), ExceptionClass(kind), text.c_str());
  mono_runtime_set_pending_exception(exception, false);
}

}  // namespace script
