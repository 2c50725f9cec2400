#pragma once
// Tweener: a tween of one value over a duration, with an ease and loops. ValueTweener<T> adds
// the value: where it comes from, where it goes and how it is written.

#include <functional>
#include <utility>

#include "platform/device/Geometry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenState.h"

namespace tween {

// Restart: every loop runs from the start to the end; Yoyo: every second loop runs backwards.
enum class LoopType { Restart, Yoyo };

class Tweener : public TweenState {
 public:
  explicit Tweener(float duration);

  double Duration() const override;

  void SetEase(Ease ease) { ease_ = ease; }
  // `loops` runs (-1 or any negative: endless; 0 counts as 1). Only before the tween starts and
  // while it is not in a sequence; otherwise logged and ignored.
  void SetLoops(int loops, LoopType type);
  bool endless() const { return loops_ < 0; }
  // Seconds the tween waits before it first moves (nothing is written meanwhile). Only before
  // the tween starts and while it is not in a sequence; otherwise logged and ignored.
  void SetDelay(float seconds);

 protected:
  // Whether `position` lies inside the delay.
  bool Waiting(double position) const { return position < delay_; }

  // The eased share of the way at `position`, loops and direction applied.
  float EasedShare(double position);
  double EndPosition() const override;

 private:
  bool Adjustable(const char* what) const;

  float duration_;
  float delay_ = 0;
  Ease ease_ = kDefaultEase;
  int loops_ = 1;
  LoopType loop_type_ = LoopType::Restart;
  double last_position_ = 0;
};

inline float Lerp(float from, float to, float share) {
  return from + (to - from) * share;
}
inline engine::Vector3 Lerp(const engine::Vector3& from, const engine::Vector3& to, float share) {
  return {Lerp(from.x, to.x, share), Lerp(from.y, to.y, share), Lerp(from.z, to.z, share)};
}

template <class T>
class ValueTweener : public Tweener {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  // Starts from the getter's value, read when the tween first runs.
  ValueTweener(Getter getter, Setter setter, T end, float duration)
      : Tweener(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
  // Starts from a fixed value.
  ValueTweener(T from, T end, float duration, Setter setter)
      : Tweener(duration), setter_(std::move(setter)), from_(from), end_(end), from_known_(true) {}

 protected:
  void Render(double position) override {
    if (Waiting(position)) return;
    if (!from_known_) {
      from_ = getter_();
      from_known_ = true;
    }
    setter_(Lerp(from_, end_, EasedShare(position)));
  }

 private:
  Getter getter_;
  Setter setter_;
  T from_{};
  T end_;
  bool from_known_ = false;
};

}  // namespace tween
