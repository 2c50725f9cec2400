#pragma once
// C++ members that the mapper's test scripts call through "JsonTestBindings".

#include "platform/script/ScriptCallback.h"

namespace jsontest {

// The last callback a script handed over.
void Keep(script::ScriptCallback callback);
script::ScriptCallback Kept();
void ClearKept();

}  // namespace jsontest
