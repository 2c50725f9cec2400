/*
 * Turns launcher events and on-screen state into terminal lines. Listeners print state changes and
 * failures as they happen, while LateUpdate takes a snapshot of the visible texts and panels and
 * prints the entries that differ from the last one. Along the way the main thread leaves notes
 * (state, last failure, stop cause) under a mutex. ReportEnd builds the closing lines from those
 * notes alone, which lets the watchdog's thread call it while the main thread hangs.
 */
#include "app/TerminalReporter.h"

#include <cstring>
#include <filesystem>

#include "config/App.h"
#include "framework/SingletonComponent.h"
#include "platform/device/Application.h"
#include "platform/device/TextEncoding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Lookup.h"
#include "platform/storage/PathUtil.h"
#include "script_host/ILManager.h"
#include "ui/widgets/Toast.h"
#include "ui/widgets/UButton.h"
#include "ui/widgets/WinChallengeTips.h"

namespace app {
namespace {

// Matched by index to the list Snapshot returns, so both must keep the same order and length.
constexpr const char* kLabels[] = {
    "status", "version", "device id", "forced-update panel", "network-error panel",
    "toast",  "button",  "reward tip"};

// A missing text and one hidden by itself or by a parent both read as empty, so hiding a line
// counts as a change.
std::string TextOf(const engine::Ref<uikit::Text>& text) {
  return text && text->gameObject()->activeInHierarchy() ? engine::Utf16ToUtf8(text->text()) : "";
}

std::string Shown(const engine::Ref<engine::SceneObject>& panel) {
  return panel && panel->activeInHierarchy() ? "shown" : "hidden";
}

std::string ToastText() {
  // Tested before Instance is called, so a toast that has not been built is reported as empty
  // text.
  if (!SingletonComponent<Toast>::IsBuild()) return "";
  auto toast = SingletonComponent<Toast>::Instance();
  // The toast counts as visible only with a nonzero x scale and an alpha above 0; its text alone
  // does not tell.
  bool visible =
      toast->mToast && toast->mToast->localScale.x != 0 && toast->mCg && toast->mCg->alpha() > 0;
  return visible && toast->mContent ? engine::Utf16ToUtf8(toast->mContent->text()) : "";
}

// The sample game's press-scale button: its scale while one is placed.
std::string ButtonScale() {
  auto button = engine::FindObjectOfType<UButton>();
  if (!button) return "";
  char scale[32];
  // Rounding to two decimals also thins the output: 0.951 and 0.954 both give "scale 0.95", so
  // that step prints nothing.
  std::snprintf(scale, sizeof scale, "scale %.2f", button->transform()->localScale.x);
  return scale;
}

std::string RewardTip() {
  auto tip = engine::FindObjectOfType<WinChallengeRewardTip>();
  if (!tip || !tip->TipHow) return "";
  return tip->TipHow->localScale.x > 0 ? "shown" : "hidden";
}

// Why a ban or a forced update stopped the road, from what the launcher took from the reply.
std::string StopCause(const CheckUpdate& launcher) {
  if (launcher.state() == LauncherState::Banned)
    return "the version service banned the device (banDeviceId " +
           launcher.bannedDeviceId().value_or("none") + ")";
  if (launcher.state() == LauncherState::ForceUpdate)
    return "the version service names app version " + launcher.remoteAppVersion() + ", this is " +
           engine::Application::version() + "; store page \"" + App::Instance().forceupdateUrl +
           "\"";
  // This text is produced in any frame spent loading scripts, also when the load is going well. It
  // is a note in advance, and is printed only if the run ends with a status whose cause falls back
  // on it.
  if (launcher.state() == LauncherState::LoadingScripts) {
    std::string bundle =
        engine::JoinPath(App::Instance().persistentAssetsPath(), ILManager::kBundleName);
    std::error_code error;
    // The error_code overload reports a file system error through `error` instead of throwing, and
    // its message is added to the line.
    if (!std::filesystem::is_regular_file(bundle, error))
      return "script bundle " + bundle + " is missing" +
             (error ? ": " + error.message() : std::string());
    return std::string("script bundle ") + bundle + " or its " + ILManager::kAssemblyAsset +
           " cannot be loaded";
  }
  return {};
}

}  // namespace

void TerminalReporter::Watch(CheckUpdate& launcher) {
  launcher_ = engine::Ref<CheckUpdate>(&launcher);
  auto previous = std::move(launcher.onStateChanged);
  launcher.onStateChanged = [this, previous](LauncherState state) {
    std::string name(LauncherStateName(state));
    {
      // The inner block releases the lock before Print, which takes the same non-recursive mutex;
      // holding it across the call would deadlock.
      std::lock_guard lock(mutex_);
      state_ = name;
    }
    Print("state: " + name);
    if (state == LauncherState::Running) ReportStartup();
    if (previous) previous(state);
  };
  auto previous_failure = std::move(launcher.onFailure);
  launcher.onFailure = [this, previous_failure](const LauncherFailure& failure) {
    std::string line = failure.Describe();
    {
      std::lock_guard lock(mutex_);
      failure_ = line;
    }
    Print("failure: " + line);
    if (previous_failure) previous_failure(failure);
  };
}

// The clock values are in seconds and are multiplied by 1000 for the milliseconds in the text.
void TerminalReporter::ReportStartup() {
  engine::Engine& engine = engine::Engine::Current();
  char line[160];
  std::snprintf(line, sizeof line,
                "start-up: the game starts %.1f ms into the frame loop, %.1f ms of them waiting "
                "for frames",
                engine.realtimeSinceStartup() * 1000, engine.clock().sleptSeconds() * 1000);
  Print(line);
}

void TerminalReporter::ReportPress(int press, int allowed) {
  Print("pressed: network-error panel's retry button (" + std::to_string(press) + " of " +
        std::to_string(allowed) + ")");
}

// Reads the notes without locking, so the caller must hold mutex_, as ReportEnd does.
std::string TerminalReporter::Cause(ExitStatus status, double time_limit_seconds) const {
  switch (status) {
    case ExitStatus::GameStarted:
      return {};
    case ExitStatus::Banned:
    case ExitStatus::UpdateRequired:
      return stop_cause_;
    case ExitStatus::TimeLimit: {
      char limit[32];
      // %g drops trailing zeros: a limit of 30 prints as "30" and 1.5 as "1.5".
      std::snprintf(limit, sizeof limit, "%g", time_limit_seconds);
      return "the time limit of " + std::string(limit) + " s passed in state " + state_ +
             (failure_.empty() ? "" : "; last failure: " + failure_);
    }
    default:
      // A recorded failure is more specific than the stop cause, so it wins when there is one.
      return failure_.empty() ? stop_cause_ : failure_;
  }
}

void TerminalReporter::ReportEnd(ExitStatus status, double time_limit_seconds) {
  std::string cause;
  {
    // The cause is copied out under the lock, which is released before Print locks again.
    std::lock_guard lock(mutex_);
    cause = Cause(status, time_limit_seconds);
  }
  Print("exit: " + std::to_string(static_cast<int>(status)) + " (" +
        std::string(ExitStatusName(status)) + ")");
  if (!cause.empty()) Print("cause: " + cause);
}

void TerminalReporter::Print(const std::string& line) {
  std::lock_guard lock(mutex_);
  std::fprintf(out_, "%s\n", line.c_str());
  // The flush matters at the time limit: the watchdog leaves through _exit, which does not write
  // out stdio buffers.
  std::fflush(out_);
}

void TerminalReporter::NoteStopCause(const CheckUpdate& launcher) {
  // Composed before the lock is taken, since it may query the file system. In states without a
  // cause the result is empty and clears the older note.
  std::string stop = StopCause(launcher);
  std::lock_guard lock(mutex_);
  stop_cause_ = std::move(stop);
}

std::vector<std::string> TerminalReporter::Snapshot() const {
  CheckUpdate* launcher = launcher_.get();
  // An empty list means there is no launcher to read, which LateUpdate tells apart from a list of
  // empty texts.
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
  if (CheckUpdate* launcher = launcher_.get()) NoteStopCause(*launcher);
  std::vector<std::string> now = Snapshot();
  for (size_t i = 0; i < now.size(); ++i) {
    if (i < last_.size() && last_[i] == now[i]) continue;
    // In the first snapshot last_ is empty, so entries that start out blank or hidden are skipped.
    // Later the same values are printed, because they then mark something that disappeared.
    if (i >= last_.size() && (now[i].empty() || now[i] == "hidden")) continue;
    Print(std::string(kLabels[i]) + ": " + now[i]);
  }
  // Without a launcher the previous snapshot is kept, so when one is back only the differences are
  // printed.
  if (!now.empty()) last_ = std::move(now);
}

}  // namespace app
