/*
 * Makes value tweens and sequences and returns handles to them. Value tweens go through
 * StartTween, while a sequence is added to the runner here.
 */
#include "platform/tween/Tweens.h"

#include <memory>
#include <utility>

#include "platform/base/Fail.h"
#include "platform/tween/SequenceState.h"
#include "platform/tween/StartTween.h"
#include "platform/tween/TweenRunner.h"

namespace tween {

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration) {
  return StartTween("a value tween", std::move(getter), std::move(setter), end, duration);
}

Tween Float(float from, float to, float duration, std::function<void(float)> on_step) {
  // Calling an empty std::function would throw in the middle of a frame, so it is refused before a
  // tween exists.
  FAIL_COND_V_MSG(!on_step, {}, "cannot start a number tween: no step callback given");
  return StartTween(std::make_shared<ValueTweener<float>>(from, to, duration, std::move(on_step)));
}

Sequence NewSequence() {
  auto sequence = std::make_shared<SequenceState>();
  // The handle holds the sequence only weakly, so the runner must own it before the local pointer
  // goes.
  TweenRunner::Get().Add(sequence);
  return Sequence(sequence);
}

int Kill(const engine::Ref<engine::EngineObject>& target, bool complete) {
  engine::EngineObject* object = target.get();
  // A null target returns 0 without making a runner.
  return object ? TweenRunner::Get().KillTweensOf(object, complete) : 0;
}

}  // namespace tween
