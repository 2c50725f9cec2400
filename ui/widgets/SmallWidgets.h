#pragma once
// Small pieces the scenes and the scripts use: the holder of the scripts' card curve, the
// component that keeps its object across scene loads, and the text alpha helper.

#include "framework/SingletonComponent.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"
#include "platform/uikit/Text.h"

// Offers the curve GameCardCure, set in the scene, to the scripts.
class AnimationCurveManagr : public SingletonComponent<AnimationCurveManagr> {
 public:
  engine::AnimationCurve GameCardCure;
};

// Marks its object, when it wakes, to survive scene loads.
class DontDestroyObject : public engine::Behaviour {
 protected:
  void Awake() override;
};

class ExtensionText {
 public:
  // The text's colour keeps its red, green and blue and takes `alpha`.
  static void ChangeAlpha(uikit::Text& text, float alpha);
};
