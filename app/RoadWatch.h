#pragma once
// Ends a headless run where the launcher's road stops: a ban, a forced update, a network-error
// panel that waits (after its retry button was pressed the number of times asked for), scripts
// that cannot be loaded. Remembers whether the game's entry point ran; its verdict is the run's
// exit status. The verdict at the time limit is readable from any thread (the watchdog's).

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "app/ExitStatus.h"
#include "launcher/CheckUpdate.h"
#include "platform/engine/Behaviour.h"

namespace app {

class RoadWatch : public engine::Behaviour {
 public:
  // Told about each press of the retry button: the press's number and the number allowed.
  using PressListener = std::function<void(int press, int allowed)>;

  // Chained to any state and failure listeners the launcher already has.
  void Watch(engine::Ref<CheckUpdate> launcher, int retry_presses, PressListener on_press = {});

  // The road stopped: the run should end with `status()`.
  bool stopped() const { return stop_.has_value(); }
  std::optional<ExitStatus> stop() const { return stop_; }
  // From any thread: the status of a run that ends now.
  ExitStatus StatusNow() const;

 protected:
  void LateUpdate() override;

 private:
  // The entry point was called and ran: it returned, threw, or is running still.
  bool EntryRan(const CheckUpdate& launcher) const;
  std::optional<ExitStatus> Stop(const CheckUpdate& launcher) const;
  bool ScriptsFailed(const CheckUpdate& launcher) const;
  void PressRetry(CheckUpdate& launcher);

  engine::Ref<CheckUpdate> launcher_;
  int presses_allowed_ = 0;
  int presses_ = 0;
  PressListener on_press_;
  std::optional<ExitStatus> seen_;  // a stop seen in the last frame; ends the run in the next
  std::optional<ExitStatus> stop_;
  // Set when the road reaches Running, right before the entry point is called (a script that
  // never returns leaves it set); cleared when the entry point turns out not to be there.
  std::atomic<bool> game_started_{false};
  bool entry_ran_ = false;     // seen on the main thread: the entry point ran
  bool entry_failed_ = false;  // the road reported that the entry point is not there
};

}  // namespace app
