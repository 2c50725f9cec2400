#pragma once
// Toast: the one short message strip. Show puts the text on the strip, slides it from startPosY
// to endPosY in 0.25 s, holds it for delayTime, fades it out in fadeoutTime and then shrinks it to
// nothing; a Show during a running one starts over at once. The text is shown as given (callers
// shape it first).
//
// The strip's parts are set in the scene. A toast made on demand (Instance() with none in the
// scene) has none: the first Show builds a panel with a text below the toast's hidden object.

#include <string>

#include "framework/SingletonComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/Text.h"

class Toast : public SingletonComponent<Toast> {
 public:
  static constexpr float delayTime = 1.0f;
  static constexpr float fadeoutTime = 0.5f;

  void Show(const std::u16string& str, float startPosY, float endPosY);

  // The strip that moves and scales, the text on it and its opacity.
  engine::Ref<engine::Transform> mToast;
  engine::Ref<uikit::Text> mContent;
  engine::Ref<uikit::CanvasGroup> mCg;

 private:
  static constexpr float kMoveTime = 0.25f;

  void BuildMissingParts();

  // The running show, or none.
  tween::Sequence mSeq;
};
