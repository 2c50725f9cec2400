#pragma once
// Arrays made by native code for scripts.

#include <memory>
#include <vector>

#include "platform/script/ScriptRef.h"
#include "platform/script/ScriptType.h"

namespace script {

class DomainState;

// A new object[] of `domain` holding `items` in order (inert items and items of other domains as
// null); empty when the domain is gone.
ScriptRef NewObjectArray(const std::shared_ptr<DomainState>& domain,
                         const std::vector<ScriptRef>& items);
// A new array of `elementType` (a reference type of its domain) holding `items` in order; items
// that are not of that type stay null. Empty when the type's domain is gone.
ScriptRef NewArray(const ScriptType& elementType, const std::vector<ScriptRef>& items);

}  // namespace script
