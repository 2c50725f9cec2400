#pragma once
// Values crossing between C++ and scripts: null/void, primitives, UTF-16 text, or a held object
// (boxed value types included).

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/script/ScriptRef.h"

namespace script {

using ScriptValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::u16string, ScriptRef>;

// Text given as UTF-8, stored as the UTF-16 that scripts see.
ScriptValue TextValue(std::string_view utf8);

// The value inside a boxed primitive or string (a bool, a number, a text); any other object as
// itself. Empty when the object's domain is gone.
ScriptValue Unboxed(const ScriptRef& object);
// Short description for error messages: "int 5", "string \"abc\"", "object HotScript.Player".
std::string DescribeValue(const ScriptValue& value);

enum class InvokeStatus {
  Ok,
  NotFound,      // no such type or method: nothing was called
  Threw,         // the script raised an exception (logged with its stack trace)
  BadArguments,  // the arguments do not fit the parameters, or the method is open generic (logged)
  Unavailable,   // the domain is disposed or its gate is closed
};

struct InvokeResult {
  InvokeStatus status = InvokeStatus::NotFound;
  ScriptValue value;
  bool Ok() const { return status == InvokeStatus::Ok; }
};

}  // namespace script
