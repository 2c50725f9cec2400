#pragma once
// TweenState: what every running tween shares (value tweens and sequences): whether it is still
// active, its target, its completion, and the step that brings it to a position in its time.
// Handles (Tween, Sequence) hold it weakly; the runner or the enclosing sequence owns it.

#include <functional>
#include <memory>

#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"

namespace tween {

class TweenState {
 public:
  virtual ~TweenState() = default;

  // Length in seconds, loops included; infinity for endless loops.
  virtual double Duration() const = 0;

  // Brings the tween to `position` seconds after its start; at its end the tween finishes and its
  // completion runs. A tween whose target has died is dropped silently.
  void Advance(double position);
  // Ends the tween. Completing first brings it to its end (a sequence runs the callbacks it has
  // not reached yet) and then runs its completion.
  void Kill(bool complete);
  // Kills the tweens inside this one whose target is `target`; returns how many.
  virtual int KillTweensOf(const engine::EngineObject* target, bool complete);

  bool active() const { return active_; }
  // Whether the tween has been brought to a position yet.
  bool started() const { return started_; }
  bool nested() const { return nested_; }
  void MarkNested() { nested_ = true; }

  void SetTarget(const engine::Ref<engine::EngineObject>& target);
  bool HasTarget(const engine::EngineObject* target) const;
  void SetOnComplete(std::function<void()> callback) { on_complete_ = std::move(callback); }

  // Frame time at which the tween was made; positions count from it.
  double startTime() const { return start_time_; }
  void SetStartTime(double time) { start_time_ = time; }

 protected:
  virtual void Render(double position) = 0;
  // Where a completing kill jumps to.
  virtual double EndPosition() const { return Duration(); }

 private:
  bool TargetDied() const;
  void Finish();

  bool active_ = true;
  bool started_ = false;
  bool nested_ = false;
  bool has_target_ = false;
  std::weak_ptr<engine::EngineObject> target_;
  std::function<void()> on_complete_;
  double start_time_ = 0;
};

}  // namespace tween
