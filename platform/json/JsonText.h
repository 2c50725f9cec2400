#pragma once
// JSON text to a value tree (nlohmann-json); malformed text and nesting deeper than kMaxDepth give
// an error naming the fault.

#include <string_view>

#include "platform/base/Outcome.h"
#include "platform/json/JsonKind.h"

namespace json {

base::Outcome<JsonValue> ParseJsonText(std::string_view utf8);

}  // namespace json
