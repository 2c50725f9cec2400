#pragma once
// The engine methods that scripts call and that must know script components: component queries,
// messages by name, the log with the script stack, delayed calls, object searches. Each handler
// replaces the engine's own binding of its member in a script domain and falls back on it for
// native types.

#include <string>
#include <utility>
#include <vector>

#include "platform/script/RedirectionTable.h"

namespace Vexa::Helper {

class DelayedCalls;

using RedirectionRows = std::vector<std::pair<std::string, script::Redirection>>;

// The rows in registration order; the delayed-call rows use `calls`.
RedirectionRows EngineMethodRedirections(DelayedCalls& calls);

}  // namespace Vexa::Helper
