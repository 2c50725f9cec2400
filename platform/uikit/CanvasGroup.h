#pragma once
// CanvasGroup: the opacity of an object and everything below it.

#include "platform/engine/Behaviour.h"

namespace uikit {

class CanvasGroup : public engine::Behaviour {
 public:
  float alpha() const { return alpha_; }
  // Clamped to 0..1; NaN is taken as 0.
  void SetAlpha(float alpha);

 private:
  float alpha_ = 1;
};

}  // namespace uikit
