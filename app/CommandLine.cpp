/*
 * Turns the argument strings into a filled ShellOptions, or into an error message and no options.
 * ParseCommandLine walks the arguments from left to right, splits each option into a name and a
 * value, and looks the name up in the table that Setters() holds. The setter found there writes
 * the value into the options and returns false to reject it. The first error ends the parse, so a
 * caller never sees half-filled options. When an option is given twice, the later value overwrites
 * the earlier one.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace app {
namespace {

using Setter = std::function<bool(ShellOptions&, const std::string&)>;

// Matches the whole text, case included; on an unknown name the platform keeps the value it had.
bool ParsePlatform(const std::string& text, engine::RuntimePlatform& platform) {
  static const std::map<std::string, engine::RuntimePlatform> kinds = {
      {"editor", engine::RuntimePlatform::OSXEditor},
      {"editor-windows", engine::RuntimePlatform::WindowsEditor},
      {"ios", engine::RuntimePlatform::IPhonePlayer},
      {"android", engine::RuntimePlatform::Android},
      {"other", engine::RuntimePlatform::OtherDevice}};
  auto kind = kinds.find(text);
  if (kind == kinds.end()) return false;
  platform = kind->second;
  return true;
}

bool ParseSeconds(const std::string& text, double& seconds) {
  // The parse must use up the whole text: for "5s" it stops at the "s", so end falls short and the
  // value is rejected. The last test turns away negative numbers and also NaN, which compares
  // false with 0. A rejected "-1" has already been written to seconds by then, which does no harm
  // because ParseCommandLine drops the options on failure.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  return error == std::errc() && end == text.data() + text.size() && seconds >= 0;
}

// The pointer to member chooses which DeviceSettings string is written, so one function serves
// every plain text option. These setters accept any value, the empty string included.
Setter Text(std::string engine::DeviceSettings::*field) {
  return [field](ShellOptions& options, const std::string& value) {
    options.device.*field = value;
    return true;
  };
}

Setter AppText(std::string AppSettings::*field) {
  return [field](ShellOptions& options, const std::string& value) {
    options.app.*field = value;
    return true;
  };
}

bool ParseScriptMode(const std::string& text, script::ExecutionMode& mode) {
  if (text != "interpreter" && text != "jit") return false;
  mode = text == "jit" ? script::ExecutionMode::Jit : script::ExecutionMode::Interpreter;
  return true;
}

// Built on the first call and shared afterwards; ParseCommandLine relies on this when it compares
// an iterator from one call with end() from another.
const std::map<std::string, Setter>& Setters() {
  static const std::map<std::string, Setter> setters = {
      {"platform",
       [](ShellOptions& o, const std::string& v) { return ParsePlatform(v, o.device.platform); }},
      {"app-version", Text(&engine::DeviceSettings::appVersion)},
      {"data", Text(&engine::DeviceSettings::persistentDataPath)},
      {"packed", Text(&engine::DeviceSettings::streamingAssetsPath)},
      {"device-id", Text(&engine::DeviceSettings::deviceUniqueIdentifier)},
      {"device-model", Text(&engine::DeviceSettings::deviceModel)},
      {"time-limit",
       [](ShellOptions& o, const std::string& v) { return ParseSeconds(v, o.time_limit_seconds); }},
      {"dev-server", AppText(&AppSettings::developmentServer)},
      {"version-host", AppText(&AppSettings::releaseVersionHost)},
      {"adjust-token", AppText(&AppSettings::adjustAppToken)},
      {"scripts", [](ShellOptions& o, const std::string& v) { return ParseScriptMode(v, o.script_mode); }},
  };
  return setters;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  ShellOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Help takes no value, so it is handled before the split. Parsing goes on after it, and a
    // later bad argument still gives an error instead of the help.
    if (argument == "--help" || argument == "-h") {
      options.show_help = true;
      continue;
    }
    if (!argument.starts_with("--"))
      return {std::nullopt, "unexpected argument \"" + argument + "\""};
    std::string name = argument.substr(2);
    std::string value;
    // Only the first "=" splits: "--data=a=b" gives the name "data" and the value "a=b". The value
    // is copied out before the name is cut short.
    if (size_t equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    } else if (i + 1 < arguments.size()) {
      // Moving i forward here keeps the loop from reading the value as an option of its own.
      value = arguments[++i];
    } else {
      return {std::nullopt, "option --" + name + " needs a value"};
    }
    auto setter = Setters().find(name);
    if (setter == Setters().end()) return {std::nullopt, "unknown option --" + name};
    if (!setter->second(options, value))
      return {std::nullopt, "bad value \"" + value + "\" for --" + name};
  }
  return {options, {}};
}

// The defaults in parentheses are plain text, so a changed default or a new entry in Setters()
// must be repeated here by hand.
std::string Usage() {
  return "usage: gameshell [options]\n"
         "  --platform editor|editor-windows|ios|android|other   platform kind (android)\n"
         "  --app-version V       the app's version string (1.4.0)\n"
         "  --data DIR            persistent data path (data)\n"
         "  --packed DIR          packed-resource location (StreamingAssets)\n"
         "  --device-id ID        device unique id (from /etc/machine-id)\n"
         "  --device-model NAME   device model (Headless Linux)\n"
         "  --version-host URL    base URL of the version service (http://127.0.0.1:8080)\n"
         "  --dev-server URL      base URL of the development server (http://127.0.0.1:8080)\n"
         "  --adjust-token TOKEN  app token of the attribution service\n"
         "  --scripts interpreter|jit  how scripts run (interpreter)\n"
         "  --time-limit SECONDS  stop after this much time (0: run until the app quits)\n";
}

}  // namespace app
