#pragma once
// One guarded call into a script method: arguments converted by the signature, managed exceptions
// caught and logged with their stack trace, the result converted back. Inside the layer; call
// inside a DomainScope of `state`.

#include <memory>
#include <vector>

#include <mono/metadata/object-forward.h>

#include "platform/script/ScriptValue.h"

typedef struct _MonoMethod MonoMethod;

namespace script {

class DomainState;

// Instance methods dispatch to the override of `target`'s class unless `exact` is set.
InvokeResult InvokeMethod(const std::shared_ptr<DomainState>& state, MonoMethod* method,
                          MonoObject* target, const std::vector<ScriptValue>& arguments,
                          bool exact = false);

// "HotScript.Program:RunGame ()".
std::string MethodName(MonoMethod* method);

}  // namespace script
