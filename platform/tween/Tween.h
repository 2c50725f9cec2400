#pragma once
// Handles of running tweens. A handle names its tween weakly: once the tween has ended (finished,
// killed, or dropped because its target died) or its engine is gone, the handle is inactive and
// every call on it does nothing. Handles are cheap to copy; an empty handle is inactive.
//
//   tween::Tween move = tween::LocalMoveY(panel, 0, 0.25f).SetEase(tween::Ease::OutSine);
//   tween::Sequence show = tween::NewSequence();
//   show.Append(move).AppendInterval(1).AppendCallback([] { ... });
//   show.Kill();  // stops it where it stands

#include <functional>
#include <memory>

#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"

namespace tween {

class SequenceState;
class TweenState;

// What every handle offers.
class Handle {
 public:
  Handle() = default;

  // Whether the tween still runs.
  bool IsActive() const;
  // Ends the tween. complete = false: it stays where it is and its completion does not run;
  // complete = true: it jumps to its end (a sequence runs the callbacks it has not reached) and
  // its completion runs.
  void Kill(bool complete = false) const;

  const std::weak_ptr<TweenState>& state() const { return state_; }

 protected:
  explicit Handle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
  std::shared_ptr<TweenState> Lock() const;
  void SetOnCompleteOfState(std::function<void()> callback) const;
  void SetTargetOfState(const engine::Ref<engine::EngineObject>& target) const;

 private:
  std::weak_ptr<TweenState> state_;
};

// A tween of one value.
class Tween : public Handle {
 public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<Tweener>& tweener);

  Tween& SetEase(Ease ease);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // Runs once when the tween reaches its end or is killed with completion.
  Tween& OnComplete(std::function<void()> callback);
  // Ties the tween to an engine object: it is dropped silently once the object is destroyed, and
  // tween::Kill(object) ends it.
  Tween& SetTarget(const engine::Ref<engine::EngineObject>& target);

 private:
  std::shared_ptr<Tweener> LockTweener() const;
};

// Tweens and callbacks on one timeline; see SequenceState for the layout rules. Additions after
// the sequence has started are logged and ignored.
class Sequence : public Handle {
 public:
  Sequence() = default;
  explicit Sequence(const std::shared_ptr<SequenceState>& sequence);

  Sequence& Append(const Handle& tween);
  Sequence& Join(const Handle& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& OnComplete(std::function<void()> callback);
  Sequence& SetTarget(const engine::Ref<engine::EngineObject>& target);

 private:
  std::shared_ptr<SequenceState> LockSequence() const;
};

}  // namespace tween
