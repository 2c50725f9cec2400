#pragma once
// TouchEffect: plays a short skeletal animation where the screen is touched. Its object has a
// direct child "TouchEffect" holding the animation graphic; each pointer down moves that child to
// the touch point and plays one of the skeleton's first four animations, chosen at random, once,
// from the setup pose. The animation's object stays shown until the next touch restarts it.

#include "platform/device/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/uikit/EventTrigger.h"
#include "platform/uikit/SkeletonGraphic.h"

class TouchEffect : public uikit::EventTrigger {
 public:
  static constexpr const char* kEffectChild = "TouchEffect";
  static constexpr int kAnimationChoices = 4;

  void OnPointerDown(const uikit::PointerEventData& data) override;

  // The last touch point in world space, the child that shows the effect and its animation.
  engine::Vector3 screenV;
  engine::Ref<engine::Transform> rtf;
  engine::Ref<uikit::SkeletonGraphic> skeletonView;

 protected:
  void Start() override;
};
