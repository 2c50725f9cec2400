/*
 * Runs the toast as one tween sequence over a strip that is reused from show to show. Show stops
 * the running sequence, fills in absent parts, resets the strip and then queues slide, hold, fade
 * and hide, 0.25 + 1 + 0.5 = 1.75 s in all. A finished strip stays in the scene at zero scale.
 */
#include "ui/widgets/Toast.h"

#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/Image.h"

namespace {

constexpr engine::Vector3 kZeroScale{0, 0, 0};

engine::Ref<engine::SceneObject> CreateChild(const char* name,
                                             const engine::Ref<engine::Transform>& parent) {
  auto child = engine::SceneObject::Create(name);
  child->transform()->SetParent(parent);
  return child;
}

}  // namespace

void Toast::Show(const std::u16string& str, float startPosY, float endPosY) {
  mSeq.Kill(false);
  BuildMissingParts();

  // The previous show may have left the strip at zero scale and partly or fully faded, so scale,
  // opacity and position are all set again.
  mToast->localScale = engine::Vector3::One();
  mToast->SetAsLastSibling();
  mContent->SetText(str);
  mCg->SetAlpha(1);
  mToast->localPosition = {0, startPosY, 0};

  engine::Ref<Toast> self(this);
  mSeq = tween::NewSequence();
  mSeq.Append(tween::LocalMoveY(mToast, endPosY, kMoveTime).SetEase(tween::Ease::OutSine))
      .AppendInterval(delayTime)
      .Append(tween::Fade(mCg, 0, fadeoutTime))
      .AppendCallback([self] {
        // The strip is checked again because this runs long after Show has returned.
        if (self->mToast) self->mToast->localScale = kZeroScale;
        self->mSeq = {};
      })
      .SetTarget(self);
}

// The look of a built strip is this toast's own: a dark panel with a white, centred line.
void Toast::BuildMissingParts() {
  // The strip comes first, since the opacity group and the label below attach to it. Each part is
  // tested separately, so those set in the scene are kept.
  if (!mToast) {
    auto panel = CreateChild("ToastPanel", transform());
    panel->AddComponent<uikit::Image>()->SetColor({0, 0, 0, 0.75f});
    mToast = panel->transform();
    mToast->sizeDelta = {640, 96};
    mToast->localScale = kZeroScale;
  }
  if (!mCg) {
    // A group already on the strip is reused before a new one is added.
    mCg = mToast->GetComponent<uikit::CanvasGroup>();
    if (!mCg) mCg = mToast->gameObject()->AddComponent<uikit::CanvasGroup>();
  }
  if (!mContent) {
    auto label = CreateChild("Content", mToast);
    label->transform()->sizeDelta = {600, 80};
    mContent = label->AddComponent<uikit::Text>();
    uikit::TextSettings settings;
    settings.fontSize = 28;
    settings.alignment = uikit::TextAnchor::MiddleCenter;
    mContent->SetSettings(settings);
  }
}
