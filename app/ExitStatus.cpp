/*
 * Gives the texts for an exit status: a short phrase for the closing line of a run, and the table
 * that ParseCommandLine puts under the help.
 */
#include "app/ExitStatus.h"

namespace app {

std::string_view ExitStatusName(ExitStatus status) {
  // There is no default label, so a compiler that warns about unhandled enumerators points here
  // when a status is added.
  switch (status) {
    case ExitStatus::GameStarted:
      return "the game started";
    case ExitStatus::ShellFailed:
      return "the shell could not start";
    case ExitStatus::BadCommandLine:
      return "bad command line";
    case ExitStatus::Banned:
      return "banned";
    case ExitStatus::UpdateRequired:
      return "app update required";
    case ExitStatus::NoNetwork:
      return "no network after the retries";
    case ExitStatus::ScriptsNotLoadable:
      return "scripts not loadable";
    case ExitStatus::TimeLimit:
      return "time limit before the game";
  }
  // Reached only by a value that is none of the enumerators, such as a cast integer.
  return "unknown";
}

// The numbers are typed by hand, so a change to the enum has to be repeated here.
std::string_view ExitStatusTable() {
  return "Exit status:\n"
         "  0  the game's entry point ran\n"
         "  1  the shell could not start (the script runtime)\n"
         "  2  bad command line\n"
         "  3  banned by the version service\n"
         "  4  app update required (forced-update panel)\n"
         "  5  no network after the retries (network-error panel, --press-retry used up)\n"
         "  6  scripts not loadable (script bundle, assembly or entry point)\n"
         "  7  --time-limit passed before the game's entry point ran\n";
}

}  // namespace app
