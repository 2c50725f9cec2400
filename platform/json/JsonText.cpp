/*
 * Parses with a callback that stops at the depth limit, and turns both kinds of failure into an
 * Outcome instead of an exception.
 */
#include "platform/json/JsonText.h"

#include <string>

#include "platform/json/JsonLimits.h"

namespace json {

namespace {

// A type of its own keeps the depth stop apart from the library's syntax errors.
struct TooDeep {};

}  // namespace

base::Outcome<JsonValue> ParseJsonText(std::string_view utf8) {
  auto limitDepth = [](int depth, JsonValue::parse_event_t event, JsonValue&) {
    const bool opens = event == JsonValue::parse_event_t::object_start ||
                       event == JsonValue::parse_event_t::array_start;
    // The outermost container reports depth 0, so depths 0 to 99 pass and the 101st level throws.
    if (opens && depth >= kMaxDepth) throw TooDeep{};
    return true;
  };
  try {
    return JsonValue::parse(utf8.begin(), utf8.end(), limitDepth);
  } catch (const TooDeep&) {
    return base::Fail("the JSON text nests deeper than " + std::to_string(kMaxDepth) + " levels");
  } catch (const JsonValue::exception& e) {
    return base::Fail(std::string("malformed JSON text: ") + e.what());
  }
}

}  // namespace json
