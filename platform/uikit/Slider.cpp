/*
 * Holds a value inside an ordered range; both setters end in the same clamp.
 */
#include "platform/uikit/Slider.h"

#include <algorithm>

#include "platform/uikit/Clamp.h"

namespace uikit {

void Slider::SetValue(float value) {
  value_ = ClampOrLow(value, min_value_, max_value_);
}

void Slider::SetRange(float min_value, float max_value) {
  min_value_ = std::min(min_value, max_value);
  max_value_ = std::max(min_value, max_value);
  // The old value may lie outside the new range: 0.8 becomes 2 for the range 2 to 5.
  SetValue(value_);
}

float Slider::normalizedValue() const {
  float span = max_value_ - min_value_;
  return span > 0 ? (value_ - min_value_) / span : 0;
}

}  // namespace uikit
