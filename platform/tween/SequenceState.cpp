/*
 * Builds a timeline of items while the sequence has not started, then plays it by comparing each
 * frame's position with the previous one. Appending works from duration_, joining from
 * last_tween_position_, and Insert updates both. Items hold shared pointers, so the sequence keeps
 * its tweens alive.
 */
#include "platform/tween/SequenceState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Fail.h"
#include "platform/device/Debug.h"
#include "platform/engine/Guard.h"

namespace tween {

bool SequenceState::CanChange(const char* what) const {
  if (!started() && active()) return true;
  engine::Debug::LogError(std::string("cannot ") + what +
                          ": the sequence has already started or ended");
  return false;
}

bool SequenceState::Insert(double position, const std::shared_ptr<TweenState>& tween) {
  const char* refusal = nullptr;
  if (!tween || !tween->active()) {
    refusal = "it has ended or was never made";
  } else if (tween.get() == this) {
    refusal = "a sequence cannot hold itself";
  } else if (tween->started() || tween->nested()) {
    refusal = "it already runs on its own or in a sequence";
  } else if (!std::isfinite(tween->Duration())) {
    refusal = "it loops endlessly";
  }
  FAIL_COND_V_MSG(refusal, false, std::string("cannot add a tween to a sequence: ") + refusal);
  tween->MarkNested();
  // The length is copied here, and Render uses this copy from then on.
  items_.push_back({position, tween->Duration(), tween, nullptr});
  last_tween_position_ = position;
  // A joined tween may outlast the others. Append 1 s, then Join 2 s: both start at 0 and the
  // duration is max(1, 0 + 2) = 2, where the next Append goes.
  duration_ = std::max(duration_, position + tween->Duration());
  return true;
}

bool SequenceState::Append(const std::shared_ptr<TweenState>& tween) {
  return CanChange("append a tween") && Insert(duration_, tween);
}

bool SequenceState::Join(const std::shared_ptr<TweenState>& tween) {
  return CanChange("join a tween") && Insert(last_tween_position_, tween);
}

bool SequenceState::AppendInterval(float seconds) {
  if (!CanChange("append an interval")) return false;
  // The negated comparison also catches NaN; zero is accepted.
  FAIL_COND_V_MSG(!(seconds >= 0) || !std::isfinite(seconds), false,
                  "cannot append an interval of " + std::to_string(seconds) + " s");
  // last_tween_position_ stays, so a Join after an interval still lines up with the last tween.
  duration_ += seconds;
  return true;
}

bool SequenceState::AppendCallback(std::function<void()> callback) {
  if (!CanChange("append a callback")) return false;
  FAIL_COND_V_MSG(!callback, false, "cannot append an empty callback to a sequence");
  items_.push_back({duration_, 0, nullptr, std::move(callback)});
  return true;
}

void SequenceState::Render(double position) {
  double previous = rendered_;
  rendered_ = position;
  // active() is tested before each item because a callback may kill the sequence, and the items
  // after it must then not run.
  for (size_t i = 0; i < items_.size() && active(); ++i) {
    const Item& item = items_[i];
    // Entered (position reached) and not left in an earlier frame.
    if (position < item.position || previous >= item.position + item.length) continue;
    if (item.tween) {
      // Clamping lets a tween land exactly on its end. With a tween over 0..1 and frames at 0.9
      // and 1.2, the second passes min(1.2, 1) = 1; the frame after skips it, since 1.2 >= 1.
      item.tween->Advance(std::min(position - item.position, item.length));
    } else {
      engine::RunGuarded(item.callback);
    }
  }
}

int SequenceState::KillTweensOf(const engine::EngineObject* target, bool complete) {
  int killed = 0;
  for (const Item& item : items_) {
    if (!item.tween || !item.tween->active()) continue;
    if (item.tween->HasTarget(target)) {
      item.tween->Kill(complete);
      ++killed;
    } else {
      // Reaches into nested sequences. One that has the target itself is killed whole above and
      // counts as one.
      killed += item.tween->KillTweensOf(target, complete);
    }
  }
  return killed;
}

}  // namespace tween
