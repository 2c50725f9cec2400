#pragma once
// The command line of gameshell: the facts a phone would give the shell, and run controls.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "config/App.h"
#include "platform/device/Application.h"
#include "platform/script/Runtime.h"

namespace app {

struct ShellOptions {
  engine::DeviceSettings device;
  AppSettings app;
  script::ExecutionMode script_mode = script::ExecutionMode::Interpreter;
  double time_limit_seconds = 0;  // 0: no limit
  int retry_presses = 0;          // presses of the network-error panel's button before ending
  std::string scene_file;         // a scene description put into the launcher scene
  // How the SDK stand-ins answer: "REQUEST=ANSWER" each (see platform/sdk/ScriptedAnswers.h).
  std::vector<std::string> sdk_answers;
  double sdk_delay_seconds = 1;  // the wait of a "delay" answer
};

// `arguments` without the program's name. The options, or the status to end with after --help
// (0) or a bad command line (2), the help or the error already printed.
std::variant<ShellOptions, int> ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace app
