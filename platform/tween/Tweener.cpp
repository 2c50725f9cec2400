/*
 * Turns a time since the tween's start into an eased share of the way, with delay, loops and
 * direction worked in. EasedShare also records the last position, from which EndPosition finds
 * where a completing kill of an endless tween lands.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/device/Debug.h"

namespace tween {

Tweener::Tweener(float duration)
    : duration_(std::isfinite(duration) ? std::max(duration, 0.0f) : 0) {}

double Tweener::Duration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return delay_ + static_cast<double>(duration_) * loops_;
}

bool Tweener::Adjustable(const char* what) const {
  if (!started() && !nested()) return true;
  engine::Debug::LogWarning(std::string("tween ") + what +
                            " can only be set before the tween starts and outside a sequence");
  return false;
}

void Tweener::SetLoops(int loops, LoopType type) {
  if (!Adjustable("loops")) return;
  // -5 becomes -1, the one stored value for endless.
  loops_ = loops == 0 ? 1 : std::max(loops, -1);
  loop_type_ = type;
}

void Tweener::SetDelay(float seconds) {
  if (!Adjustable("delays")) return;
  delay_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
}

float Tweener::EasedShare(double position) {
  last_position_ = std::max(position - delay_, 0.0);
  // Without a length there are no loops to divide into, so the tween stands at its eased end.
  if (duration_ <= 0) return Evaluate(ease_, 1);
  double loop = std::floor(last_position_ / duration_);
  double local = last_position_ - loop * duration_;
  // The instant a loop ends belongs to that loop: it shows the loop's end, not the next start.
  if (loop > 0 && local == 0) {
    // With duration 2, time 4 gives loop 2, local 0, which becomes loop 1, local 2; under Yoyo
    // that loop runs backwards, so the share is 0.
    loop -= 1;
    local = duration_;
  }
  if (loops_ > 0 && loop >= loops_) {
    loop = loops_ - 1;
    local = duration_;
  }
  double share = std::min(local / duration_, 1.0);
  bool backwards = loop_type_ == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
  return Evaluate(ease_, static_cast<float>(backwards ? 1 - share : share));
}

double Tweener::EndPosition() const {
  if (loops_ >= 0 || duration_ <= 0) return Duration();
  // Endless: the end of the loop that runs now.
  double loops_begun = std::max(1.0, std::ceil(last_position_ / duration_));
  // With duration 2, delay 1 and last position 5, three loops have begun, so the end is 7.
  return delay_ + loops_begun * duration_;
}

}  // namespace tween
