#include "platform/json/NumberText.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace json {
namespace {

template <class T>
std::string ToChars(T value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

std::string DoubleText(double value) {
  if (!std::isfinite(value)) return {};
  char buffer[40];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  if (error != std::errc()) return {};
  std::string text(buffer, end);
  // to_chars switches to exponents where the runtime's general format does (below 1E-04, from
  // 1E+15 on); only the letter differs.
  const size_t exponent = text.find('e');
  if (exponent != std::string::npos) {
    text[exponent] = 'E';
  } else if (text.find('.') == std::string::npos) {
    text += ".0";
  }
  return text;
}

float NarrowToFloat(double value) {
  if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
    // Up to half a unit in the last place beyond FLT_MAX still rounds to it.
    constexpr double kRoundsToMax = 3.4028235677973366e38;
    const float limit =
        std::fabs(value) < kRoundsToMax ? FLT_MAX : std::numeric_limits<float>::infinity();
    return std::signbit(value) ? -limit : limit;
  }
  return static_cast<float>(value);
}

std::string IntegerText(int64_t value) {
  return ToChars(value);
}

std::string IntegerText(uint64_t value) {
  return ToChars(value);
}

}  // namespace json
