/*
 * Start records the rest scale, a press writes the scale that PressedScale derives from that
 * record, and exit or click writes the record back, so repeated presses do not compound.
 */
#include "ui/widgets/UButton.h"

#include "platform/engine/Transform.h"
#include "platform/script/ScriptValue.h"
#include "script_host/ILManager.h"

void PressScaleButton::Start() {
  mLocalScale = transform()->localScale;
}

void PressScaleButton::Refresh() {
  // The squared length is compared, so a rest scale shorter than about 1e-5 counts as zero and is
  // read again.
  if (mLocalScale.sqrMagnitude() < 1e-10f) mLocalScale = transform()->localScale;
}

void PressScaleButton::RestoreScale() {
  if (IsScale) transform()->localScale = mLocalScale;
}

void PressScaleButton::OnPointerDown(const uikit::PointerEventData&) {
  Refresh();
  if (IsScale) transform()->localScale = PressedScale(mLocalScale);
}

void PressScaleButton::OnPointerExit(const uikit::PointerEventData&) {
  RestoreScale();
}

void PressScaleButton::OnPointerClick(const uikit::PointerEventData&) {
  if (IsAudio) PlayScriptSound(IsClick ? kClickSound : kBackSound);
  RestoreScale();
}

void PlayScriptSound(const char* key) {
  const auto& domain = ILManager::Instance()->mAppDomain;
  if (!domain) return;
  domain->Invoke(PressScaleButton::kSoundType, PressScaleButton::kSoundMethod,
                 {script::TextValue(key)});
}
