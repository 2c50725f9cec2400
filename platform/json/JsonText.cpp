#include "platform/json/JsonText.h"

#include <string>

#include "platform/json/JsonLimits.h"
#include "platform/json/JsonMapperError.h"

namespace json {

JsonValue ParseJsonText(std::string_view utf8) {
  auto limitDepth = [](int depth, JsonValue::parse_event_t event, JsonValue&) {
    const bool opens = event == JsonValue::parse_event_t::object_start ||
                       event == JsonValue::parse_event_t::array_start;
    if (opens && depth >= kMaxDepth) {
      throw JsonMapperError("the JSON text nests deeper than " + std::to_string(kMaxDepth) +
                            " levels");
    }
    return true;
  };
  try {
    return JsonValue::parse(utf8.begin(), utf8.end(), limitDepth);
  } catch (const JsonValue::exception& e) {
    throw JsonMapperError(std::string("malformed JSON text: ") + e.what());
  }
}

}  // namespace json
