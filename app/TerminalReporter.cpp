#include "app/TerminalReporter.h"

#include "framework/SingletonComponent.h"
#include "platform/device/TextEncoding.h"
#include "platform/engine/Lookup.h"
#include "ui/widgets/Toast.h"
#include "ui/widgets/UButton.h"
#include "ui/widgets/WinChallengeTips.h"

namespace app {
namespace {

constexpr const char* kLabels[] = {
    "status", "version", "device id", "forced-update panel", "network-error panel",
    "toast",  "button",  "reward tip"};

std::string TextOf(const engine::Ref<uikit::Text>& text) {
  return text && text->gameObject()->activeInHierarchy() ? engine::Utf16ToUtf8(text->text()) : "";
}

std::string Shown(const engine::Ref<engine::SceneObject>& panel) {
  return panel && panel->activeInHierarchy() ? "shown" : "hidden";
}

std::string ToastText() {
  if (!SingletonComponent<Toast>::IsBuild()) return "";
  auto toast = SingletonComponent<Toast>::Instance();
  bool visible =
      toast->mToast && toast->mToast->localScale.x != 0 && toast->mCg && toast->mCg->alpha() > 0;
  return visible && toast->mContent ? engine::Utf16ToUtf8(toast->mContent->text()) : "";
}

// The sample game's press-scale button: its scale while one is placed.
std::string ButtonScale() {
  auto button = engine::FindObjectOfType<UButton>();
  if (!button) return "";
  char scale[32];
  std::snprintf(scale, sizeof scale, "scale %.2f", button->transform()->localScale.x);
  return scale;
}

std::string RewardTip() {
  auto tip = engine::FindObjectOfType<WinChallengeRewardTip>();
  if (!tip || !tip->TipHow) return "";
  return tip->TipHow->localScale.x > 0 ? "shown" : "hidden";
}

}  // namespace

void TerminalReporter::Watch(CheckUpdate& launcher) {
  launcher_ = engine::Ref<CheckUpdate>(&launcher);
  auto previous = std::move(launcher.onStateChanged);
  launcher.onStateChanged = [this, previous](LauncherState state) {
    std::fprintf(out_, "state: %.*s\n", static_cast<int>(LauncherStateName(state).size()),
                 LauncherStateName(state).data());
    std::fflush(out_);
    if (previous) previous(state);
  };
}

std::vector<std::string> TerminalReporter::Snapshot() const {
  CheckUpdate* launcher = launcher_.get();
  if (!launcher) return {};
  const LauncherView& view = launcher->view();
  return {TextOf(view.mDesc),
          TextOf(view.mVersion),
          TextOf(view.deviceIDText),
          Shown(view.mNewVersion),
          Shown(view.mDisconnect),
          ToastText(),
          ButtonScale(),
          RewardTip()};
}

void TerminalReporter::LateUpdate() {
  std::vector<std::string> now = Snapshot();
  for (size_t i = 0; i < now.size(); ++i) {
    if (i < last_.size() && last_[i] == now[i]) continue;
    if (i >= last_.size() && (now[i].empty() || now[i] == "hidden")) continue;
    std::fprintf(out_, "%s: %s\n", kLabels[i], now[i].c_str());
  }
  if (!now.empty()) last_ = std::move(now);
  std::fflush(out_);
}

}  // namespace app
