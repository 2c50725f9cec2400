/*
 * Maps a share of time to a share of progress with one formula per curve; each gives 0 at t = 0
 * and 1 at t = 1, up to float rounding.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace tween {

float Evaluate(Ease ease, float t) {
  constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
  constexpr float kBackOvershoot = 1.70158f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return (1 - std::cos(t * 2 * kHalfPi)) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // Two parabolas meeting at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      float u = t - 1;
      // Passes the end and comes back: t = 0.5 gives about 1.088.
      return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
    }
  }
  return t;
}

}  // namespace tween
