#pragma once
// The command line of gameshell: the facts a phone would give the shell, and run controls.

#include <optional>
#include <string>
#include <vector>

#include "config/App.h"
#include "platform/device/Application.h"
#include "platform/script/Runtime.h"

namespace app {

struct ShellOptions {
  engine::DeviceSettings device;
  AppSettings app;
  script::ExecutionMode script_mode = script::ExecutionMode::Interpreter;
  double time_limit_seconds = 0;  // 0: run until the app quits
  bool show_help = false;
};

struct ParseResult {
  std::optional<ShellOptions> options;
  std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string Usage();

}  // namespace app
