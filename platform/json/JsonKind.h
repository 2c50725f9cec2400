#pragma once
// The kinds of JSON values, as the importer tables key them.

#include <nlohmann/json.hpp>

namespace json {

using JsonValue = nlohmann::ordered_json;

enum class JsonKind { Null, Boolean, Integer, Double, String, Array, Object };

JsonKind KindOf(const JsonValue& value);
const char* KindName(JsonKind kind);

}  // namespace json
