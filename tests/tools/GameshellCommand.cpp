/*
 * Builds the argument list for starting a gameshell run, one string per argument.
 */
#include "tests/tools/GameshellCommand.h"

#include <sstream>

namespace testing_support {

std::vector<std::string> GameshellCommand(const GameshellOptions& options) {
  std::ostringstream time_limit;
  time_limit << options.time_limit_seconds;
  std::vector<std::string> command;
  // The prefix must come first: timeout(1) takes the program and its arguments after its own
  // options and the number of seconds.
  if (options.kill_after_seconds > 0)
    command = {"/usr/bin/timeout", "-s", "KILL", std::to_string(options.kill_after_seconds)};
  command.insert(command.end(),
                 {options.program, "--platform", "android", "--data", options.data, "--packed",
                  options.packed, "--version-host", options.server, "--dev-server", options.server,
                  "--device-id", options.device_id, "--time-limit", time_limit.str()});
  return command;
}

}  // namespace testing_support
