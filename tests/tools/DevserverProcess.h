#pragma once
// devserver as a child process, with the base URL that its first line names.

#include <string>
#include <vector>

#include "tests/tools/ChildProcess.h"

namespace testing_support {

class DevserverProcess {
 public:
  // Starts `program` (the devserver build) with `arguments` and reads where it listens.
  DevserverProcess(const std::string& program, std::vector<std::string> arguments);

  // "http://127.0.0.1:PORT"; empty when the server did not start.
  const std::string& url() const { return url_; }
  // 0 when the server did not start.
  int port() const { return port_; }
  ChildProcess& process() { return process_; }

 private:
  ChildProcess process_;
  std::string url_;
  int port_ = 0;
};

}  // namespace testing_support
