#pragma once
// The command line of a gameshell run in the tests and benches: a device run on a data folder
// against one server that is both the version host and the development server.

#include <string>
#include <vector>

namespace testing_support {

struct GameshellOptions {
  std::string program;  // the gameshell build
  std::string data;
  std::string packed;
  std::string server;  // base URL, "http://127.0.0.1:PORT"
  std::string device_id;
  double time_limit_seconds = 0;
  int kill_after_seconds = 0;  // above 0: run under timeout(1), killed after this long
};

std::vector<std::string> GameshellCommand(const GameshellOptions& options);

}  // namespace testing_support
