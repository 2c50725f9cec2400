#pragma once
// The launcher scene's user interface as the launcher drives it: the scene references, the version
// text, the progress bar with its download line, the progress dots and the network-error panel.

#include <cstdint>
#include <functional>
#include <string>

#include "launcher/DownloadPro.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/EventTrigger.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/Text.h"

class LauncherView {
 public:
  // Scene references, set when the launcher scene is built.
  engine::Ref<uikit::Text> mVersion;
  engine::Ref<uikit::Slider> mSlider;
  engine::Ref<uikit::Text> mDesc;
  engine::Ref<engine::SceneObject> mNewVersion;
  engine::Ref<engine::SceneObject> mDisconnect;
  engine::Ref<uikit::Button> mDisconnectBtn;
  engine::Ref<uikit::Text> deviceIDText;
  engine::Ref<uikit::EventTrigger> copyDeviceIDAreaEventTrigger;

  static const std::u16string& downloadProDesStr();
  // "{0}% " + downloadProDesStr + "[{1}/{2}]"
  static const std::u16string& downloadProStr();
  // The download line with its three places filled.
  static std::u16string DownloadText(int percent, int64_t curFileSize, int64_t maxFileSize);

  void RefreshVersionText(const std::string& appVersion, int resVersion);
  void SetStatus(const std::u16string& text);
  void ShowSlider(bool shown);
  void ShowDeviceId(const std::string& deviceId);

  // The download display: the line of the current file, the animated step after a stored file.
  void SetDownloadText(int percent, int64_t curFileSize, int64_t maxFileSize);
  void UpdateProgress(const DownloadPro& record);
  void UpdateProgress2(const DownloadPro& record);
  void KillUpdateProgressTween();

  // The progress dots in front of the status line, a step every 0.35 seconds until stopped.
  engine::Routine ChangePiont();

  bool networkErrorShown() const;
  // Shows the panel with `retry` on its button, unless it is shown already.
  void ShowNetworkError(std::function<void()> retry);

 private:
  tween::Tween percentTween;
};
