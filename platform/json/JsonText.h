#pragma once
// JSON text to a value tree (nlohmann-json), refusing malformed text and nesting deeper than
// kMaxDepth with a JsonMapperError.

#include <string_view>

#include "platform/json/JsonKind.h"

namespace json {

JsonValue ParseJsonText(std::string_view utf8);

}  // namespace json
