// gameshell run against tools/devserver the way a developer runs them: the server in one of its
// modes on a free port, the shell with a short time limit and a fresh data folder. What the shell
// prints (its road's states and the visible panels) decides.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/net/LoopbackServer.h"
#include "tests/storage/TempFolder.h"
#include "tests/tools/ChildProcess.h"
#include "tests/tools/DevserverProcess.h"
#include "tests/tools/GameshellCommand.h"

namespace {

using testing_support::DevserverProcess;
using testing_support::GameshellCommand;
using testing_support::ProgramRun;
using testing_support::RunProgram;
using testing_support::TempFolder;
using testing_support::WriteFile;

constexpr const char* kDeviceId = "E2E-DEVICE";
// A run that outlives its time limit by this much is killed (and fails).
constexpr int kGraceSeconds = 15;

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool ToastShows(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.starts_with("toast: ") && line.find(text) != std::string::npos;
  });
}

// A packed resource folder (resource version 3) and a newer one (5), built by packres.
class Resources {
 public:
  Resources() {
    Pack("packed", 3, "packed text");
    Pack("newer", 5, "newer text");
  }
  std::string packed() const { return folder_.File("packed"); }
  std::string newer() const { return folder_.File("newer"); }

 private:
  void Pack(const std::string& name, int res_version, const std::string& content) {
    std::string source = folder_.File(name + "-source");
    WriteFile(source + "/mainbundle/main.txt", content);
    WriteFile(source + "/relation.txt", content);
    ProgramRun run = RunProgram({PACKRES_PROGRAM, "--source", source, "--output",
                                 folder_.File(name), "--res-version", std::to_string(res_version)});
    EXPECT_EQ(run.exit_code, 0) << run.output;
  }

  TempFolder folder_;
};

struct RunCase {
  std::string name;
  // Devserver options; "$NEWER" stands for the newer resource folder. No devserver when empty.
  std::vector<std::string> mode;
  double timeLimit;
  std::string lastState;
  std::vector<std::string> lines;   // printed at some point
  std::vector<std::string> absent;  // never printed
  std::string toast;                // a text the toast shows; empty: no toast expected
};

void PrintTo(const RunCase& c, std::ostream* out) {
  *out << c.name;
}

class GameshellRunTest : public ::testing::TestWithParam<RunCase> {
 protected:
  static void SetUpTestSuite() { resources = new Resources(); }
  static void TearDownTestSuite() {
    delete resources;
    resources = nullptr;
  }

  // Starts the devserver in `mode`; returns its base URL, or none when it did not start.
  std::string StartDevserver(std::vector<std::string> mode) {
    std::vector<std::string> arguments = {"--resources", resources->packed()};
    for (std::string& option : mode)
      arguments.push_back(option == "$NEWER" ? resources->newer() : option);
    devserver = std::make_unique<DevserverProcess>(DEVSERVER_PROGRAM, arguments);
    return devserver->url();
  }

  ProgramRun RunGameshell(const std::string& base, double time_limit) {
    return RunProgram(
        GameshellCommand({.program = GAMESHELL_PROGRAM,
                          .data = data.File("data"),
                          .packed = resources->packed(),
                          .server = base,
                          .device_id = kDeviceId,
                          .time_limit_seconds = time_limit,
                          .kill_after_seconds = static_cast<int>(time_limit) + kGraceSeconds}));
  }

  static Resources* resources;
  TempFolder data;
  std::unique_ptr<DevserverProcess> devserver;
};

Resources* GameshellRunTest::resources = nullptr;

TEST_P(GameshellRunTest, ReachesTheScreenThatTheServerDecides) {
  const RunCase& c = GetParam();
  std::string base = "http://127.0.0.1:" + std::to_string(testing_support::UnusedPort());
  if (!c.mode.empty()) {
    base = StartDevserver(c.mode);
    ASSERT_FALSE(base.empty()) << "devserver did not start";
  }
  ProgramRun run = RunGameshell(base, c.timeLimit);
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.exit_code, 0);

  std::vector<std::string> lines = testing_support::OutputLines(run.output);
  std::vector<std::string> states = testing_support::PrintedStates(run.output);
  // A first run of the app version: the packed resources are copied before the version check.
  const std::vector<std::string> start = {"Waking", "Reloading", "ReadingManifest", "CopyingPacked",
                                          "CheckingVersion"};
  ASSERT_GE(states.size(), start.size());
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 5), start);
  EXPECT_TRUE(Has(lines, "version: version : 1.4.0.3"));
  if (!c.lastState.empty()) {
    EXPECT_EQ(states.back(), c.lastState);
  }
  for (const std::string& line : c.lines)
    EXPECT_TRUE(Has(lines, line)) << "missing: " << line;
  for (const std::string& line : c.absent)
    EXPECT_FALSE(Has(lines, line)) << "unexpected: " << line;
  if (c.toast.empty()) {
    EXPECT_FALSE(ToastShows(lines, "")) << "unexpected toast";
  } else {
    EXPECT_TRUE(ToastShows(lines, c.toast)) << "no toast with " << c.toast;
  }
}

const std::string kStore = "https://play.google.com/store/apps/details?id=com.zor.sa";

INSTANTIATE_TEST_SUITE_P(
    Modes, GameshellRunTest,
    ::testing::Values(RunCase{"Ban",
                              {"--ban", "E2E-BANNED"},
                              2.5,
                              "Banned",
                              {"device id: DeviceID: E2E-BANNED"},
                              {"forced-update panel: shown", "network-error panel: shown"},
                              " DeviceID "},
                      RunCase{"ForcedUpdate",
                              {"--force-update", kStore},
                              2.5,
                              "ForceUpdate",
                              {"forced-update panel: shown"},
                              {"state: UpdatingResources", "network-error panel: shown"},
                              ""},
                      RunCase{"NewerResources",
                              {"--newer", "$NEWER"},
                              2.5,
                              "",
                              {"state: UpdatingResources"},
                              {"forced-update panel: shown", "network-error panel: shown"},
                              ""},
                      RunCase{"ConnectionRefused",
                              {},
                              6,
                              "CheckingVersion",
                              {"network-error panel: shown"},
                              {"forced-update panel: shown"},
                              ""},
                      RunCase{"ErrorStatus",
                              {"--error-status"},
                              2.5,
                              "CheckingVersion",
                              {"network-error panel: shown"},
                              {"forced-update panel: shown"},
                              ""},
                      // Not JSON: a reply that cannot be read is a failed request.
                      RunCase{"MalformedReply",
                              {"--malformed"},
                              2.5,
                              "CheckingVersion",
                              {"network-error panel: shown"},
                              {"forced-update panel: shown"},
                              ""}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

}  // namespace
