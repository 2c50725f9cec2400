#pragma once
// Prints the launcher's visible state to the terminal as it changes: the state of the road, the
// status line, the version text, the panels, the device-id line, the toast, the sample game's
// button and reward tip, and each failure the
// road meets (URL, HTTP status, file, system error), whatever the game's log switch says. At the
// end of a run it prints the exit status and its cause.

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "app/ExitStatus.h"
#include "launcher/CheckUpdate.h"
#include "platform/engine/Behaviour.h"

namespace app {

class TerminalReporter : public engine::Behaviour {
 public:
  explicit TerminalReporter(std::FILE* out = stdout) : out_(out) {}

  // Reports the launcher's state changes and failures (chained to any listeners it already has).
  void Watch(CheckUpdate& launcher);
  void ReportPress(int press, int allowed);
  // The last lines of a run. From any thread (the watchdog's): it reads only what the reporter
  // noted on the main thread.
  void ReportEnd(ExitStatus status, double time_limit_seconds);

 protected:
  void LateUpdate() override;

 private:
  std::vector<std::string> Snapshot() const;
  void NoteStopCause(const CheckUpdate& launcher);
  // When the game starts: how long the frame loop ran, and how much of it was frame waits.
  void ReportStartup();
  std::string Cause(ExitStatus status, double time_limit_seconds) const;
  void Print(const std::string& line);

  std::FILE* out_;
  engine::Ref<CheckUpdate> launcher_;
  std::vector<std::string> last_;
  mutable std::mutex mutex_;  // guards the notes below and the output
  std::string state_;
  std::string failure_;
  std::string stop_cause_;  // what the launcher shows for a ban or a forced update
};

}  // namespace app
