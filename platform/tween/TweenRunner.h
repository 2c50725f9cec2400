#pragma once
// TweenRunner: advances every running tween once a frame.
//
// It is a behaviour on a hidden, unsaved object, made on first use and held by the shell context.
// The engine already gives components their per-frame call, so tweens need no hook of their own in
// the frame loop; and the runner, with its tweens, goes away with its engine, so every engine (one
// per test) starts with none. Positions come from the frame time: a tween made at frame time T
// stands at (frame time - T) in each later frame, whatever the order of the per-frame calls.

#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/tween/TweenState.h"

namespace tween {

class TweenRunner : public engine::Behaviour {
 public:
  // The runner of the running engine, made when there is none.
  static TweenRunner& Get();

  // Runs `tween` from the current frame time on.
  void Add(std::shared_ptr<TweenState> tween);
  // Kills every running tween whose target is `target`, also inside sequences; returns how many.
  int KillTweensOf(const engine::EngineObject* target, bool complete);

 protected:
  void Update() override;

 private:
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace tween
