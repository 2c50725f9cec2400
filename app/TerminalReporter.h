#pragma once
// Prints the launcher's visible state to the terminal as it changes: the state of the road, the
// status line, the version text, the panels, the device-id line, the toast and the sample game's
// button and reward tip.

#include <cstdio>
#include <string>
#include <vector>

#include "launcher/CheckUpdate.h"
#include "platform/engine/Behaviour.h"

namespace app {

class TerminalReporter : public engine::Behaviour {
 public:
  explicit TerminalReporter(std::FILE* out = stdout) : out_(out) {}

  // Reports the launcher's state changes (chained to any listener it already has).
  void Watch(CheckUpdate& launcher);

 protected:
  void LateUpdate() override;

 private:
  std::vector<std::string> Snapshot() const;

  std::FILE* out_;
  engine::Ref<CheckUpdate> launcher_;
  std::vector<std::string> last_;
};

}  // namespace app
