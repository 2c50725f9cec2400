// The shell's helpers, its configuration and the main-thread queue called from a script under
// their names: stopwatches and time stamp, device facts, the quiet logger, the editor loader, file
// operations, App's members, Loom's component, cap and background runs, and TimeMgr's wait.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "config/App.h"
#include "platform/device/Application.h"
#include "tests/components/ComponentsFixture.h"
#include "tests/framework/Eventually.h"

namespace componentstest {
namespace {

using script::TextValue;

// Each test calls a method of HotScript.ReachProbe, which does its work on the script side and
// returns the results as one line of text. State that the script changes is then checked from the
// native side, through App, Application and the log.
class ReachTest : public ComponentsFixture {
 protected:
  std::string Probe(std::string_view method,
                    const std::vector<script::ScriptValue>& arguments = {}) {
    return CallText("HotScript.ReachProbe", method, arguments);
  }
  bool Logged(std::string_view prefix) const {
    for (const std::string& message : log.Messages())
      if (message.starts_with(prefix)) return true;
    return false;
  }
};

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

TEST_F(ReachTest, StopwatchTimeStampDeviceLoggerAndEditorLoader) {
  // The script's stamp is bracketed by two native readings, which holds only if it counts
  // milliseconds from the same epoch.
  int64_t before = NowMs();
  int64_t stamp = std::stoll(Probe("TimeStamp"));
  EXPECT_LE(before, stamp);
  EXPECT_LE(stamp, NowMs());

  Probe("Timer", {TextValue("reach")});
  int stops = 0;
  // The elapsed time varies, so only the text around it is compared; each match adds 1 to the sum.
  for (const std::string& message : log.Messages())
    stops += message.starts_with("reach 耗时 = ") && message.ends_with("ms");
  EXPECT_EQ(stops, 1);

  engine::DeviceSettings settings;
  settings.deviceUniqueIdentifier = "device-42";
  settings.deviceModel = "Pixel 7";
  engine::Application::Configure(settings);
  EXPECT_EQ(Probe("Device"), "device-42|Pixel 7");

  Probe("Logger");
  EXPECT_FALSE(Logged("log") || Logged("warning") || Logged("error"));
  EXPECT_EQ(Probe("Assets"), "True True True");
  EXPECT_TRUE(Problems().empty());
}

TEST_F(ReachTest, FileOperationsReportFailuresAndDeleteFoldersWhole) {
  // Seed and time in the name keep runs from sharing a folder.
  auto folder = std::filesystem::temp_directory_path() /
                ("reach-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + std::to_string(NowMs()));
  std::filesystem::create_directories(folder);
  EXPECT_EQ(Probe("Files", {TextValue(folder.string())}),
            "True 3:3 True False False False True False False False");
  // No bytes given, a missing file and a missing folder: each logged once.
  EXPECT_EQ(Problems().size(), 3u);
  // Reached even when a check above fails, because EXPECT does not leave the test; a folder that
  // is already gone is no error for remove_all.
  std::filesystem::remove_all(folder);
}

TEST_F(ReachTest, ConfigurationMembersReadAndWriteTheAppObject) {
  // Built before the script call, which writes to the same App object.
  std::string expected = "True False com.example.reach " + App::Instance().streamingAssetsPath() +
                         " " + App::settings().releaseVersionHost + App::kCheckVersionPath;
  EXPECT_EQ(Probe("Configuration"), expected);
  EXPECT_EQ(App::Instance().packageName, "com.example.reach");
  EXPECT_FALSE(App::Instance().isLog());
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  // The quit request is static state of Application and would otherwise carry over into later
  // tests.
  engine::Application::ClearQuitRequest();
}

TEST_F(ReachTest, LoomComponentCapAndBackgroundRun) {
  EXPECT_EQ(Probe("Queue"), "Loom True 3");
  // The background run finishes at its own time on another thread, so its count is polled rather
  // than read once.
  EXPECT_TRUE(frameworktest::Eventually([&] { return Probe("Ran") == "1"; }));
}

TEST_F(ReachTest, TimeMgrDelayWaitsOnTheFrameClock) {
  // Even a delay of 0 is not complete on return; it takes a frame to finish it.
  EXPECT_EQ(Probe("StartDelay", {0}), "WaitingForActivation");
  Frame();
  EXPECT_EQ(Probe("DelayStatus"), "RanToCompletion");

  EXPECT_EQ(Probe("StartDelay", {100}), "WaitingForActivation");
  for (int frame = 0; frame < 4; ++frame)  // 80 ms of the 100
    Frame();
  EXPECT_EQ(Probe("DelayStatus"), "WaitingForActivation");
  // Frames are 20 ms each, so these two bring the clock from 80 to 120 ms, past the 100 ms delay.
  Frame();
  Frame();
  EXPECT_EQ(Probe("DelayStatus"), "RanToCompletion");

  // A negative delay comes back as a faulted task, and nothing is logged for it.
  EXPECT_EQ(Probe("StartDelay", {-1}), "Faulted ArgumentOutOfRangeException");
  EXPECT_TRUE(Problems().empty());
}

}  // namespace
}  // namespace componentstest
