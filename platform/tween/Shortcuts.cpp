/*
 * Binds a property of an object to a value tween. Each shortcut supplies a getter, a setter and a
 * label for error messages; TweenOf checks the object, starts the tween and ties it to the object.
 * The tween's value type comes from the `end` argument, so it is float for single numbers and
 * Vector3 for the scale.
 */
#include "platform/tween/Shortcuts.h"

#include <string>

#include "platform/base/Fail.h"
#include "platform/tween/StartTween.h"

namespace tween {
namespace {

// Tweens the property that `get` and `set` reach on `target`; the tween holds the target weakly.
template <class T, class Target, class Get, class Set>
Tween TweenOf(const char* what, const engine::Ref<Target>& target, T end, float duration, Get get,
              Set set) {
  // Checked before the tween is made, so nothing reaches the runner for a missing object.
  FAIL_COND_V_MSG(!target, {}, std::string("cannot start ") + what + ": the object is missing");
  Tween tween = StartTween<T>(
      what, [target, get] { return get(*target); }, [target, set](T value) { set(*target, value); },
      end, duration);
  // The getter and setter above use the target without a check, so the tween depends on this tie
  // to be dropped once the object is destroyed.
  return tween.SetTarget(target);
}

}  // namespace

Tween LocalMoveY(const engine::Ref<engine::Transform>& transform, float end_y, float duration) {
  // Just y is read and written, so x and z stay free for other code to change meanwhile.
  return TweenOf(
      "a local move", transform, end_y, duration,
      [](engine::Transform& t) { return t.localPosition.y; },
      [](engine::Transform& t, float y) { t.localPosition.y = y; });
}

Tween AnchorPosY(const engine::Ref<engine::Transform>& transform, float end_y, float duration) {
  return TweenOf(
      "an anchored move", transform, end_y, duration,
      [](engine::Transform& t) { return t.anchoredPosition.y; },
      [](engine::Transform& t, float y) { t.anchoredPosition.y = y; });
}

Tween Scale(const engine::Ref<engine::Transform>& transform, float end, float duration) {
  // The whole vector is written, so a change made to a single axis during the tween is
  // overwritten.
  return TweenOf(
      "a scale tween", transform, engine::Vector3{end, end, end}, duration,
      [](engine::Transform& t) { return t.localScale; },
      [](engine::Transform& t, engine::Vector3 scale) { t.localScale = scale; });
}

Tween Fade(const engine::Ref<uikit::CanvasGroup>& group, float end, float duration) {
  // Writes go through SetAlpha, so whatever that setter does happens on each of them.
  return TweenOf(
      "a fade", group, end, duration, [](uikit::CanvasGroup& g) { return g.alpha(); },
      [](uikit::CanvasGroup& g, float alpha) { g.SetAlpha(alpha); });
}

Tween Value(const engine::Ref<uikit::Slider>& slider, float end, float duration) {
  return TweenOf(
      "a slider tween", slider, end, duration, [](uikit::Slider& s) { return s.value(); },
      [](uikit::Slider& s, float value) { s.SetValue(value); });
}

}  // namespace tween
