#pragma once
// C++ members that the test scripts call through the "FixtureBindings" table.

#include <cstdint>
#include <string>

#include "platform/script/ScriptCallback.h"
#include "platform/script/ScriptRef.h"
#include "platform/script/ScriptType.h"

namespace fixture {

int32_t Add(int32_t a, int32_t b);
std::u16string Echo(const std::u16string& text);
std::string EchoUtf8(const std::string& text);
int64_t Combine(int64_t value, float f, double d, bool negate);
// The script stack at the call.
std::u16string Trace();
// Throws std::runtime_error(message): the script must get an exception, C++ must unwind.
void Throw(const std::string& message);
std::u16string Describe(const script::ScriptRef& value);
// A new instance of the type argument.
script::ScriptRef Pick(const script::ScriptType& type);

// The last callback handed over by a script, and how many were.
void Keep(script::ScriptCallback callback);
script::ScriptCallback Kept();
int KeptCount();
void ClearKept();

}  // namespace fixture
