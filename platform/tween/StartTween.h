#pragma once
// StartTween: makes a value tween and hands it to the runner (used by the factories and the
// shortcuts). A missing getter or setter is logged and gives an inactive handle.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/device/Debug.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweener.h"

namespace tween {

template <class T>
Tween StartTween(std::shared_ptr<ValueTweener<T>> tweener) {
  TweenRunner::Get().Add(tweener);
  return Tween(tweener);
}

template <class T>
Tween StartTween(const char* what, std::function<T()> getter, std::function<void(T)> setter, T end,
                 float duration) {
  if (!getter || !setter) {
    engine::Debug::LogError(std::string("cannot start ") + what + ": no getter or setter given");
    return {};
  }
  return StartTween(
      std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration));
}

}  // namespace tween
