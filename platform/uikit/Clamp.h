#pragma once
// Clamping of user-set values that is safe for any input: bounds in either order, NaN.

#include <algorithm>
#include <cmath>

namespace uikit {

// `value` limited to the range between `a` and `b` (in either order); NaN gives the lower bound.
inline float ClampOrLow(float value, float a, float b) {
  float low = std::min(a, b);
  float high = std::max(a, b);
  if (std::isnan(value)) return low;
  return std::min(std::max(value, low), high);
}

}  // namespace uikit
