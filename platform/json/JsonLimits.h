#pragma once

namespace json {

// Objects and arrays nest at most this deep, in a text read and in an object graph written (a
// cycle ends here too): the mapper fails with a JsonException instead of exhausting the stack.
constexpr int kMaxDepth = 100;

}  // namespace json
