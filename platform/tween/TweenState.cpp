/*
 * Carries a tween from active to ended, by reaching its end, by a kill, by a failing step or by
 * the death of its target. Once inactive it never becomes active again, and only Finish runs the
 * completion.
 */
#include "platform/tween/TweenState.h"

#include <utility>

#include "platform/engine/Guard.h"

namespace tween {

void TweenState::Advance(double position) {
  if (!active_) return;
  if (TargetDied()) {
    active_ = false;
    return;
  }
  started_ = true;
  // A failing step (a setter that throws) is logged once and ends the tween.
  if (!engine::RunGuarded([&] { Render(position); })) {
    active_ = false;
    return;
  }
  // Render runs outside code that may kill this very tween; the second look at active_ then
  // prevents a completion.
  if (active_ && position >= Duration()) Finish();
}

void TweenState::Kill(bool complete) {
  if (!active_) return;
  if (!complete || TargetDied()) {
    active_ = false;
    return;
  }
  started_ = true;
  engine::RunGuarded([&] { Render(EndPosition()); });
  if (active_) Finish();
}

int TweenState::KillTweensOf(const engine::EngineObject*, bool) {
  return 0;
}

void TweenState::SetTarget(const engine::Ref<engine::EngineObject>& target) {
  has_target_ = true;
  target_ = target.weak();
}

bool TweenState::HasTarget(const engine::EngineObject* target) const {
  // A null argument matches nothing, so tweens without a target are not hit by accident.
  return has_target_ && target && target_.lock().get() == target;
}

bool TweenState::TargetDied() const {
  if (!has_target_) return false;
  auto target = target_.lock();
  return !target || !target->IsAlive();
}

void TweenState::Finish() {
  active_ = false;
  // Taking the callback out after clearing active_ means it runs at most once, even if it calls
  // Kill on its own tween.
  auto callback = std::exchange(on_complete_, nullptr);
  if (callback) engine::RunGuarded(callback);
}

}  // namespace tween
