#include "ui/widgets/TouchEffect.h"

#include <string>

#include "platform/base/Fail.h"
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
  const auto& animations = skeletonView->skeletonData.animations;
  FAIL_COND_MSG(animations.size() < static_cast<size_t>(kAnimationChoices),
                "the touch effect's skeleton has " + std::to_string(animations.size()) +
                    " animations; it needs " + std::to_string(kAnimationChoices));
  const int chosen = engine::Random::Range(0, kAnimationChoices);
  skeletonView->AnimationState().SetAnimation(0, animations[static_cast<size_t>(chosen)].name,
                                              false);
}
