#include "framework/Utils.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "framework/Macro.h"
#include "platform/base/ShellContext.h"
#include "platform/device/Application.h"
#include "platform/device/Debug.h"

namespace {

constexpr const char* kTook = " 耗时 = ";

// The elapsed milliseconds of the one timer message for `key`, or -1.
int64_t ElapsedLogged(const engine::LogCapture& log, const std::string& key) {
  std::string prefix = key + kTook;
  int64_t elapsed = -1;
  for (const std::string& message : log.Messages()) {
    if (message.rfind(prefix, 0) != 0 || !message.ends_with("ms")) continue;
    EXPECT_EQ(elapsed, -1) << "more than one message for " << key;
    // Cuts off the prefix and the two letters of the unit, so a message ending in "= 12ms" leaves
    // "12".
    elapsed = std::stoll(message.substr(prefix.size(), message.size() - prefix.size() - 2));
  }
  return elapsed;
}

TEST(UtilsTimerTest, RestartedTimerLogsOnceCountingFromTheLastStart) {
  engine::LogCapture log;
  Utils::StartTimer("RequestAppInfo");
  // The timers read the wall clock; let it move on a few milliseconds before the restart.
  int64_t first_start = Utils::GetTimeStamp();
  // The gap of at least 5 ms separates the two starts, so counting from the first would normally
  // exceed the upper limit checked below.
  while (Utils::GetTimeStamp() < first_start + 5) {
  }
  int64_t before_restart = Utils::GetTimeStamp();
  Utils::StartTimer("RequestAppInfo");
  Utils::StopTimer("RequestAppInfo");
  int64_t after_stop = Utils::GetTimeStamp();
  // The timer is gone after the first stop, so this one must add no second message.
  Utils::StopTimer("RequestAppInfo");

  int64_t elapsed = ElapsedLogged(log, "RequestAppInfo");
  EXPECT_GE(elapsed, 0);
  EXPECT_LE(elapsed, after_stop - before_restart);
  EXPECT_EQ(log.Count(kTook), 1u);
}

TEST(UtilsTimerTest, StoppingAnUnknownOrEmptyKeyWritesNothing) {
  engine::LogCapture log;
  Utils::StopTimer("never started");
  Utils::StartTimer("");
  Utils::StopTimer("");
  EXPECT_TRUE(log.Messages().empty());
}

TEST(UtilsTimerTest, KeysCompareExactlyIncludingATrailingBlank) {
  engine::LogCapture log;
  Utils::StartTimer("copy 包内资源 ");
  Utils::StopTimer("copy 包内资源");
  Utils::StopTimer("Copy 包内资源 ");
  EXPECT_TRUE(log.Messages().empty());
  Utils::StopTimer("copy 包内资源 ");
  EXPECT_GE(ElapsedLogged(log, "copy 包内资源 "), 0);
  // Two blanks stand in a row here: one ends the key and the other begins kTook.
  EXPECT_EQ(log.Count("copy 包内资源  耗时 = "), 1u);
}

TEST(UtilsTest, TimeStampIsMillisecondsSinceTheEpoch) {
  int64_t before = static_cast<int64_t>(std::time(nullptr));
  int64_t stamp = Utils::GetTimeStamp();
  int64_t after = static_cast<int64_t>(std::time(nullptr));
  EXPECT_GE(stamp, before * 1000);
  // std::time gives whole seconds, so the stamp may lie up to 999 ms past the second: with after =
  // 100, values up to 100999 pass.
  EXPECT_LT(stamp, (after + 1) * 1000);
  EXPECT_FALSE(Utils::GetChannelId().has_value());
}

TEST(MacroTest, DeviceFactsComeFromTheEngine) {
  base::ShellContext context;
  engine::DeviceSettings settings;
  settings.deviceUniqueIdentifier = "device-42";
  settings.deviceModel = "Pixel 7";
  engine::Application::Configure(settings);
  EXPECT_EQ(Macro::GetDeviceId(), "device-42");
  EXPECT_EQ(Macro::GetModelName(), "Pixel 7");
  EXPECT_EQ(Macro::RequestIDFA(), "");
}

}  // namespace
