#pragma once
// gameshell's exit statuses: 0 once the game's entry point ran, one code for each way the road
// stops before it.

#include <string_view>

namespace app {

enum class ExitStatus : int {
  GameStarted = 0,         // the game's entry point ran (whatever happened later)
  ShellFailed = 1,         // the shell itself could not start (the script runtime)
  BadCommandLine = 2,      // an unknown option, a missing or bad value
  Banned = 3,              // the version service banned the device
  UpdateRequired = 4,      // the version service asks for another app version (forced update)
  NoNetwork = 5,           // the network-error panel waits after the retries (and the presses)
  ScriptsNotLoadable = 6,  // the script bundle or assembly cannot be loaded, or has no entry
  TimeLimit = 7,           // --time-limit passed before the game's entry point ran
};

std::string_view ExitStatusName(ExitStatus status);
// The table above, for --help.
std::string_view ExitStatusTable();

}  // namespace app
