/*
 * Both tips are driven by tweens; each click on the reward tip first resets it through HideTip, so
 * its growth restarts from zero scale.
 */
#include "ui/widgets/WinChallengeTips.h"

#include "platform/engine/Input.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/Button.h"

void WinChallengeJoinTipAni::Start() {
  engine::Ref<engine::Transform> self = transform();
  tween::LocalMoveY(self, self->localPosition.y + kRise, kRiseTime)
      .SetLoops(-1, tween::LoopType::Yoyo);
}

void WinChallengeRewardTip::Start() {
  engine::Ref<WinChallengeRewardTip> self(this);
  GetComponent<uikit::Button>()->onClick().AddListener([self] {
    if (self) self->OnenTipHow();
  });
}

void WinChallengeRewardTip::OnenTipHow() {
  mIsClick = true;
  HideTip();
  engine::Ref<engine::Transform> tip = TipHow;
  tween::Scale(tip, 1, kGrowTime).SetEase(tween::Ease::OutBack).OnComplete([tip] {
    // The wait counts from the end of the growth: shrinking begins 3.5 s after the click and ends
    // at 4 s.
    tween::Scale(tip, 0, kShrinkTime).SetDelay(kShowTime);
  });
}

void WinChallengeRewardTip::Update() {
  if (mIsClick && engine::Input::GetMouseButtonDown(0)) HideTip();
}

void WinChallengeRewardTip::HideTip() {
  // Killed first, as a running tween would overwrite the zero scale.
  tween::Kill(TipHow);
  TipHow->localScale = {0, 0, 0};
}
