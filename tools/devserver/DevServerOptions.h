#pragma once
// Command line of the devserver.

#include <optional>
#include <string>
#include <variant>

namespace devserver {

struct DevServerOptions {
  int port = 0;           // 0: a free port
  std::string resources;  // resource folder (packres output) of the packed version
  std::string newer;      // optional second folder with a higher resVersion
  std::optional<std::string> ban_device_id;
  std::optional<std::string> store_url;  // forced update
  std::string store_version;             // app version named by a forced update
  bool enable_log = false;
  bool error_status = false;  // the version service answers 500
  bool malformed = false;     // the version service answers text that is not JSON
  std::string fail_name;      // content file that fails ...
  int fail_times = 1;         // ... this many times ...
  bool drop = false;          // ... by dropping the connection instead of a 500
};

// The options, or the status to end with after --help (0) or a bad command line (2), the help or
// the error already printed.
std::variant<DevServerOptions, int> ParseOptions(int argc, char** argv);

}  // namespace devserver
