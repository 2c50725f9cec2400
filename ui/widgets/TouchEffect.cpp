#include "ui/widgets/TouchEffect.h"

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/uikit/RectLayout.h"

void TouchEffect::Start() {
  rtf = transform()->Find(kEffectChild);
  skeletonView = rtf->gameObject()->GetComponentInChildren<uikit::SkeletonGraphic>(true);
  skeletonView->gameObject()->SetActive(false);
}

void TouchEffect::OnPointerDown(const uikit::PointerEventData& data) {
  if (auto point = uikit::ScreenPointToWorldPointInRectangle(*rtf, data.position)) screenV = *point;
  rtf->SetPosition(screenV);
  skeletonView->gameObject()->SetActive(true);
  skeletonView->Skeleton().SetToSetupPose();
  skeletonView->AnimationState().ClearTracks();
  // A skeleton with fewer animations is a scene-setup error: at() raises, the event's guard logs.
  const auto& animations = skeletonView->skeletonData.animations;
  const auto& chosen =
      animations.at(static_cast<size_t>(engine::Random::Range(0, kAnimationChoices)));
  skeletonView->AnimationState().SetAnimation(0, chosen.name, false);
}
