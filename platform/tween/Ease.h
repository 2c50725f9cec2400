#pragma once
// Easing curves: the share of the way from start to end (0..1, out-back overshoots) at a share of
// the time (0..1).

namespace tween {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  OutBack,
};

// The ease of a tween that sets none: out-quad (fast start, slowing to the end), the usual default
// of tween libraries.
constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace tween
