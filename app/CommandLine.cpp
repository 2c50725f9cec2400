/*
 * Binds command-line options to the fields of one ShellOptions and returns either that struct or
 * the status the process should end with. AddOptions does the binding, so parsing writes straight
 * into the struct, and a field whose option is absent keeps the default from its declaration. Word
 * tables and checks run as part of the parse, so a bad value comes back as a status and not as a
 * half-filled struct.
 */
#include "app/CommandLine.h"

#include <map>

#include "app/ExitStatus.h"
#include "platform/cli/CommandLine.h"
#include "platform/sdk/ScriptedAnswers.h"

namespace app {
namespace {

// The words accepted after --platform. The transform swaps the word for its enum value during the
// parse, so "ios" stores IPhonePlayer.
const std::map<std::string, engine::RuntimePlatform> kPlatforms = {
    {"editor", engine::RuntimePlatform::OSXEditor},
    {"editor-windows", engine::RuntimePlatform::WindowsEditor},
    {"ios", engine::RuntimePlatform::IPhonePlayer},
    {"android", engine::RuntimePlatform::Android},
    {"other", engine::RuntimePlatform::OtherDevice}};

const std::map<std::string, script::ExecutionMode> kScriptModes = {
    {"interpreter", script::ExecutionMode::Interpreter}, {"jit", script::ExecutionMode::Jit}};

// CLI11 takes an empty string from a validator as success and other text as the error to show. The
// check leaves the text as it was: sdk_answers keeps the raw REQUEST=ANSWER strings, and main
// parses them a second time to apply them.
CLI::Validator ScriptedAnswerCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (sdk::ParseScriptedAnswer(text)) return {};
        return "must be REQUEST=succeed|fail|cancel|hold|delay with REQUEST one of " +
               sdk::ScriptedRequestNames() + ", not " + text;
      },
      "REQUEST=ANSWER", "ScriptedAnswer");
}

// Must run before the parse and on an `o` that still holds its defaults, because
// capture_default_str copies the field's present value into the help text. `o` also has to outlive
// the parse, which writes into it.
void AddOptions(CLI::App& app, ShellOptions& o) {
  engine::DeviceSettings& device = o.device;
  cli::AddValue(app, "--platform", device.platform, "platform kind (android)")
      ->transform(cli::Choice(kPlatforms));
  cli::AddValue(app, "--app-version", device.appVersion, "the app's version string")
      ->capture_default_str();
  cli::AddValue(app, "--data", device.persistentDataPath,
                "persistent data folder; the resource folder is DATA/APP-VERSION")
      ->capture_default_str();
  cli::AddValue(app, "--packed", device.streamingAssetsPath,
                "packed-resource folder (packres output) with its version.txt")
      ->capture_default_str();
  cli::AddValue(app, "--device-id", device.deviceUniqueIdentifier,
                "device unique id (default: from /etc/machine-id)");
  cli::AddValue(app, "--device-model", device.deviceModel, "device model")->capture_default_str();
  cli::AddValue(app, "--version-host", o.app.releaseVersionHost,
                "base URL of the version service (POST .../player/account/checkVersion)")
      ->capture_default_str();
  cli::AddValue(app, "--dev-server", o.app.developmentServer,
                "base URL of the game server handed to the scripts (App.host) until the version "
                "reply names one")
      ->capture_default_str();
  cli::AddValue(app, "--adjust-token", o.app.adjustAppToken, "app token of the attribution SDK");
  cli::AddValue(app, "--scripts", o.script_mode, "how scripts run (interpreter)")
      ->transform(cli::Choice(kScriptModes));
  // Zero passes the check and means no limit: main then creates no watchdog.
  cli::AddValue(app, "--time-limit", o.time_limit_seconds,
                "end the run after this many seconds, also when the main thread hangs (0: none)")
      ->check(cli::NotNegative())
      ->option_text("SECONDS");
  // With N at 0 no press is made, and RoadWatch ends the run at the first network-error panel,
  // since 0 presses already meet the 0 allowed.
  cli::AddValue(app, "--press-retry", o.retry_presses,
                "press the network-error panel's retry button up to N times before ending there")
      ->check(cli::NotNegative())
      ->option_text("N");
  cli::AddValue(
      app, "--scene", o.scene_file,
      "scene description file whose objects join the launcher scene, bound by the scripts")
      ->option_text("FILE");
  // Repeats add up in the vector, and main applies them in the order they were given.
  cli::AddValue(app, "--sdk-answer", o.sdk_answers,
                "how a stand-in of the phone SDKs answers a request (repeatable): succeed, fail, "
                "cancel, hold (never) or delay (succeed after --sdk-delay); requests: " +
                    sdk::ScriptedRequestNames())
      ->check(ScriptedAnswerCheck())
      ->option_text("REQUEST=ANSWER");
  // One wait shared by the delayed answers; main sets it before it applies any of them.
  cli::AddValue(app, "--sdk-delay", o.sdk_delay_seconds,
                "the wait of a delayed SDK answer (default 1)")
      ->check(cli::NotNegative())
      ->option_text("SECONDS");
}

}  // namespace

std::variant<ShellOptions, int> ParseCommandLine(const std::vector<std::string>& arguments) {
  ShellOptions options;
  CLI::App app(
      "gameshell: the game shell, headless. A run ends once the game quits, where the road stops "
      "(a ban, a forced update, a waiting network-error panel, scripts that cannot be loaded) or "
      "at --time-limit.",
      "gameshell");
  app.footer(std::string(ExitStatusTable()));
  AddOptions(app, options);
  // An empty result means `options` is filled in. Otherwise the int travels to main, which returns
  // it before it sets up the context, the scripts or the engine.
  if (std::optional<int> end = cli::Parse(app, arguments)) return *end;
  return options;
}

}  // namespace app
