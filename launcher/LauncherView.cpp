/*
 * Writes the launcher's state into its scene objects: texts, slider and network-error panel.
 * Download progress reaches the status text in two ways: UpdateProgress2 writes it at once, while
 * UpdateProgress animates text and slider together and first stops the pair still running. The
 * dots routine edits that same text in place, so it builds on whatever was written last. The
 * closures handed to tweens and buttons capture scene references, not the view.
 */
#include "launcher/LauncherView.h"

#include <cmath>

#include "platform/device/TextEncoding.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "ui/rtl_text/ArabicFixer.h"

namespace {

constexpr float kProgressTweenSeconds = 0.5f;
constexpr float kDotsInterval = 0.35f;

// The percentage shown for a fraction: the 32-bit product, rounded down.
int Percent(float fraction) {
  return static_cast<int>(std::floor(fraction * 100.0f));
}

// Fills the placeholders {0}, {1} and {2} of a progress format.
std::u16string FormatProgress(const std::u16string& format, int percent, int64_t received,
                              int64_t size) {
  std::u16string out;
  for (size_t i = 0; i < format.size(); ++i) {
    // A placeholder needs all three characters within the string; anything else, such as "{3}" or
    // a lone brace, is copied unchanged. With percent 42, "{0}% " becomes "42% ".
    if (format[i] == u'{' && i + 2 < format.size() && format[i + 2] == u'}' &&
        format[i + 1] >= u'0' && format[i + 1] <= u'2') {
      int64_t values[] = {percent, received, size};
      out += engine::Utf8ToUtf16(std::to_string(values[format[i + 1] - u'0']));
      // Two here plus the loop's own step pass the placeholder's three characters.
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

void SetObjectActive(const engine::Ref<engine::Component>& component, bool active) {
  if (engine::Component* target = component.get()) target->gameObject()->SetActive(active);
}

}  // namespace

const std::u16string& LauncherView::downloadProDesStr() {
  static const std::u16string text =
      Zumrin::ArabicFixer::Fix(engine::Utf8ToUtf16("جار تحميل اللعبة"));
  return text;
}

const std::u16string& LauncherView::downloadProStr() {
  // Only the Arabic words go through the fixer; the placeholders are joined on afterwards, so
  // FormatProgress finds them intact.
  static const std::u16string format = u"{0}% " + downloadProDesStr() + u"[{1}/{2}]";
  return format;
}

std::u16string LauncherView::DownloadText(int percent, int64_t curFileSize, int64_t maxFileSize) {
  return FormatProgress(downloadProStr(), percent, curFileSize, maxFileSize);
}

void LauncherView::RefreshVersionText(const std::string& appVersion, int resVersion) {
  if (!mVersion) return;
  mVersion->gameObject()->SetActive(true);
  mVersion->SetText(
      engine::Utf8ToUtf16("version : " + appVersion + "." + std::to_string(resVersion)));
}

void LauncherView::SetStatus(const std::u16string& text) {
  if (mDesc) mDesc->SetText(text);
}

void LauncherView::ShowSlider(bool shown) {
  SetObjectActive(mSlider, shown);
}

void LauncherView::ShowDeviceId(const std::string& deviceId) {
  if (!deviceIDText) return;
  deviceIDText->gameObject()->SetActive(true);
  deviceIDText->SetText(u"DeviceID: " + engine::Utf8ToUtf16(deviceId));
}

void LauncherView::SetDownloadText(int percent, int64_t curFileSize, int64_t maxFileSize) {
  SetStatus(DownloadText(percent, curFileSize, maxFileSize));
}

void LauncherView::UpdateProgress2(const DownloadPro& record) {
  SetDownloadText(Percent(record.curPro), record.curFileSize, record.maxFileSize);
}

void LauncherView::UpdateProgress(const DownloadPro& record) {
  tween::Kill(mSlider);
  if (percentTween.IsActive()) percentTween.Kill(false);
  percentTween = {};
  // The slider gets only its end value, the text both ends: with curPro 0.25 and newPro 0.5 the
  // percentage counts from 25 to 50 in half a second, while the two sizes stay those of the
  // record.
  tween::Value(mSlider, record.newPro, kProgressTweenSeconds);
  // The tween lives on its text, so it holds the text, not the view.
  percentTween = tween::Float(record.curPro, record.newPro, kProgressTweenSeconds,
                              [desc = mDesc, record](float value) {
                                if (desc)
                                  desc->SetText(DownloadText(Percent(value), record.curFileSize,
                                                             record.maxFileSize));
                              })
                     .SetTarget(mDesc);
}

void LauncherView::KillUpdateProgressTween() {
  // Both tweens start together with the same duration, so the text tween's state stands for the
  // pair.
  if (!percentTween.IsActive()) return;
  tween::Kill(mSlider);
  percentTween.Kill(false);
  percentTween = {};
}

engine::Routine LauncherView::ChangePiont() {
  int counter = 0;
  for (;;) {
    // Tested again after each wait, since the text can disappear while the routine is suspended;
    // that ends the routine.
    if (!mDesc) co_return;
    std::u16string text = mDesc->text();
    // Starting from 0, the first round adds four dots before the cut. The cut sets the counter to
    // 1, so later rounds add three. The text after the last full stop is what survives, so a
    // status shown with the dots must contain none of its own.
    if (counter >= 4) {
      size_t dot = text.rfind(u'.');
      mDesc->SetText(text.substr(dot == std::u16string::npos ? 0 : dot + 1));
      counter = 1;
    } else {
      mDesc->SetText(u" ." + text);
      ++counter;
    }
    co_await engine::WaitForSeconds{kDotsInterval};
  }
}

bool LauncherView::networkErrorShown() const {
  return mDisconnect && mDisconnect->activeSelf();
}

void LauncherView::ShowNetworkError(std::function<void()> retry) {
  // A call made while the panel is up is dropped along with its retry, which keeps a single
  // listener on the button.
  if (!mDisconnect || !mDisconnectBtn || mDisconnect->activeSelf()) return;
  mDisconnect->SetActive(true);
  // The panel's scene objects may outlive the launcher: the listener holds them, not the view.
  mDisconnectBtn->onClick().AddListener([panel = mDisconnect, button = mDisconnectBtn, retry] {
    // Without this, the next showing would add a second listener and one press would also run the
    // old retry. The panel is hidden before `retry` runs, because a new failure can only show it
    // again once it is inactive.
    if (button) button->onClick().RemoveAllListeners();
    if (panel) panel->SetActive(false);
    retry();
  });
}
