#pragma once
// SequenceState: tweens and callbacks laid out on one timeline. Append puts a tween after
// everything so far, Join puts it beside the last tween added, AppendInterval adds an empty
// stretch, AppendCallback a call at the current end. The layout is fixed once the sequence starts.
//
// Each frame the sequence brings every tween whose stretch it has entered and not yet left to its
// own position, and runs every callback it passes, in the order they were added.

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenState.h"

namespace tween {

class SequenceState : public TweenState {
 public:
  double Duration() const override { return duration_; }

  // Each returns false (and logs why) when the sequence has started or the tween cannot be taken:
  // none, inactive, already running on its own or in a sequence, endless, or this sequence.
  bool Append(const std::shared_ptr<TweenState>& tween);
  bool Join(const std::shared_ptr<TweenState>& tween);
  bool AppendInterval(float seconds);
  bool AppendCallback(std::function<void()> callback);

  int KillTweensOf(const engine::EngineObject* target, bool complete) override;

 protected:
  void Render(double position) override;

 private:
  struct Item {
    double position;
    double length;
    std::shared_ptr<TweenState> tween;  // or, when none, a callback
    std::function<void()> callback;
  };

  bool CanChange(const char* what) const;
  bool Insert(double position, const std::shared_ptr<TweenState>& tween);

  std::vector<Item> items_;
  double duration_ = 0;
  double last_tween_position_ = 0;
  // Where the last frame left the sequence; before the first frame, before the start.
  double rendered_ = -1;
};

}  // namespace tween
