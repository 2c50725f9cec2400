/*
 * Folds the value types of nlohmann-json into the mapper's own kinds and names those kinds in
 * lower case.
 */
#include "platform/json/JsonKind.h"

namespace json {

JsonKind KindOf(const JsonValue& value) {
  switch (value.type()) {
    case JsonValue::value_t::boolean:
      return JsonKind::Boolean;
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed; both
    // must reach the same importers.
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned:
      return JsonKind::Integer;
    case JsonValue::value_t::number_float:
      return JsonKind::Double;
    case JsonValue::value_t::string:
      return JsonKind::String;
    case JsonValue::value_t::array:
      return JsonKind::Array;
    case JsonValue::value_t::object:
      return JsonKind::Object;
    // Takes null and also the library's binary and discarded types.
    default:
      return JsonKind::Null;
  }
}

const char* KindName(JsonKind kind) {
  switch (kind) {
    case JsonKind::Boolean:
      return "boolean";
    case JsonKind::Integer:
      return "integer";
    case JsonKind::Double:
      return "double";
    case JsonKind::String:
      return "string";
    case JsonKind::Array:
      return "array";
    case JsonKind::Object:
      return "object";
    // Without a default label, a compiler can warn about a kind that has no case.
    case JsonKind::Null:
      break;
  }
  return "null";
}

}  // namespace json
