/*
 * Follows the launcher through its listeners and a check in LateUpdate, and decides when a
 * headless run ends and with which status. Watch has to come first; without a launcher LateUpdate
 * does nothing. Once the entry point has run the watch stands back for good; before that, a dead
 * end is noted in one frame and quits the app in the next. The atomic game_started_ is what
 * StatusNow reads from the watchdog's thread.
 */
#include "app/RoadWatch.h"

#include "platform/device/Application.h"
#include "script_host/ILManager.h"

namespace app {

void RoadWatch::Watch(engine::Ref<CheckUpdate> launcher, int retry_presses,
                      PressListener on_press) {
  launcher_ = std::move(launcher);
  // The old listener is moved out and called from inside the new one; plain assignment would cut
  // off the reporter that main attached earlier.
  auto previous = std::move(launcher_->onStateChanged);
  launcher_->onStateChanged = [this, previous](LauncherState state) {
    if (state == LauncherState::Running) game_started_ = true;
    if (previous) previous(state);
  };
  auto previous_failure = std::move(launcher_->onFailure);
  launcher_->onFailure = [this, previous_failure](const LauncherFailure& failure) {
    // A failure as the game starts: the entry point is not there to run.
    if (failure.state == LauncherState::Running && !entry_ran_) {
      entry_failed_ = true;
      // Takes back what the Running state set a moment before, so StatusNow no longer reports a
      // started game.
      game_started_ = false;
    }
    if (previous_failure) previous_failure(failure);
  };
  presses_allowed_ = retry_presses;
  on_press_ = std::move(on_press);
}

ExitStatus RoadWatch::StatusNow() const {
  return game_started_ ? ExitStatus::GameStarted : ExitStatus::TimeLimit;
}

bool RoadWatch::EntryRan(const CheckUpdate& launcher) const {
  return launcher.state() == LauncherState::Running && !entry_failed_;
}

bool RoadWatch::ScriptsFailed(const CheckUpdate& launcher) const {
  if (launcher.state() == LauncherState::Running) return entry_failed_;
  if (launcher.state() != LauncherState::LoadingScripts) return false;
  // The host's load routine ended without handing over.
  engine::Ref<ILManager> host = ILManager::Instance();
  // Both parts are needed: before `inited` is set, a routine that is not running may simply not
  // have started.
  return host->inited && !host->IsRoutineRunning("LoadHotFixAssembly");
}

std::optional<ExitStatus> RoadWatch::Stop(const CheckUpdate& launcher) const {
  if (launcher.state() == LauncherState::Banned) return ExitStatus::Banned;
  if (launcher.state() == LauncherState::ForceUpdate) return ExitStatus::UpdateRequired;
  // With 2 presses allowed, the panel is pressed at counts 0 and 1, and ends the run when it shows
  // at count 2.
  if (launcher.view().networkErrorShown() && presses_ >= presses_allowed_)
    return ExitStatus::NoNetwork;
  if (ScriptsFailed(launcher)) return ExitStatus::ScriptsNotLoadable;
  return std::nullopt;
}

void RoadWatch::PressRetry(CheckUpdate& launcher) {
  ++presses_;
  if (on_press_) on_press_(presses_, presses_allowed_);
  launcher.view().mDisconnectBtn->Click();
}

void RoadWatch::LateUpdate() {
  CheckUpdate* launcher = launcher_.get();
  if (!launcher || stop_) return;
  // The assignment latches the answer, so a later change of launcher state cannot bring the watch
  // back.
  if (entry_ran_ || (entry_ran_ = EntryRan(*launcher)))
    return;  // from here the game decides when the run ends, also across its reloads
  // The noted stop is final: it is not checked again, even if the launcher's state has changed
  // since the last frame.
  if (seen_) {
    stop_ = seen_;
    engine::Application::Quit();
    return;
  }
  if (launcher->view().networkErrorShown() && presses_ < presses_allowed_) {
    PressRetry(*launcher);
    return;
  }
  seen_ = Stop(*launcher);
}

}  // namespace app
