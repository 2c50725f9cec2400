#pragma once
// Slider: a value between a minimum and a maximum (0 and 1 by default), shown as a bar.

#include "platform/engine/Behaviour.h"

namespace uikit {

class Slider : public engine::Behaviour {
 public:
  float value() const { return value_; }
  // Clamped to the range; NaN is taken as the lower end.
  void SetValue(float value);

  float minValue() const { return min_value_; }
  float maxValue() const { return max_value_; }
  // Sets the range and clamps the value into it; bounds given in the wrong order are swapped.
  void SetRange(float min_value, float max_value);

  // The value's place in the range, 0..1 (0 for an empty range).
  float normalizedValue() const;

 private:
  float min_value_ = 0;
  float max_value_ = 1;
  float value_ = 0;
};

}  // namespace uikit
