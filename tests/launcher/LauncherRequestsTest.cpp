// The launcher's GET and POST routines (retries, the network-error panel, protocol errors), the
// progress dots and the two waiting routines.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/App.h"
#include "platform/device/TextEncoding.h"
#include "platform/engine/SceneObject.h"
#include "tests/launcher/LauncherFixture.h"

namespace launchertest {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr const char* kConnectionError = "ConnectionError 没网 times = ";
constexpr const char* kProtocolError = "ProtocolError url错误 dowload.text = ";

std::string UnreachableBase() {
  return "http://127.0.0.1:" + std::to_string(testing_support::UnusedPort());
}

// Log messages with the engine time of the frame that wrote them.
struct TimedMessage {
  std::string text;
  double time;
};

class LauncherRequestsTest : public LauncherFixture {
 protected:
  // An editor run (no manifest) whose version POST never gets an answer: the launcher sits in
  // its version check while a test drives requests of its own.
  void StartIdleLauncher() {
    service.HoldVersionReplies();
    device.platform = engine::RuntimePlatform::OSXEditor;
    StartLauncher();
  }

  // Like Await, noting each new log message with the time of its frame.
  bool AwaitNoting(const std::function<bool()>& done) {
    return Await([&] {
      std::vector<std::string> messages = log.Messages();
      for (size_t i = timeline.size(); i < messages.size(); ++i)
        timeline.push_back({messages[i], engine.time()});
      return done();
    });
  }

  std::vector<TimedMessage> Noted(const std::string& prefix) const {
    std::vector<TimedMessage> found;
    for (const TimedMessage& message : timeline) {
      if (message.text.starts_with(prefix)) found.push_back(message);
    }
    return found;
  }

  uikit::Button& RetryButton() { return *launcher().mDisconnectBtn; }
  int RetryListeners() { return RetryButton().onClick().listenerCount(); }

  std::vector<TimedMessage> timeline;
};

// The attempts and failures of one series, in the order they were logged.
void ExpectOneSeries(const std::vector<TimedMessage>& sends,
                     const std::vector<TimedMessage>& failures) {
  ASSERT_EQ(sends.size(), 4u);
  ASSERT_EQ(failures.size(), 4u);
  for (int times = 0; times < 4; ++times) {
    SCOPED_TRACE(times);
    EXPECT_EQ(failures[times].text, kConnectionError + std::to_string(times));
    EXPECT_LE(sends[times].time, failures[times].time);
    if (times == 0) continue;
    double gap = sends[times].time - failures[times - 1].time;
    EXPECT_GE(gap, 1.5 - 1e-6);
    EXPECT_LT(gap, 1.5 + kFrame + 1e-6);
  }
}

TEST_F(LauncherRequestsTest, ConnectionErrorsRetryFourTimesThenTheRetryButtonStartsAgain) {
  App::Configure({.developmentServer = UnreachableBase(), .releaseVersionHost = UnreachableBase()});
  device.platform = engine::RuntimePlatform::OSXEditor;
  StartLauncher();
  const std::string post = "POST " + App::Instance().checkVersionUrl();

  ASSERT_TRUE(AwaitNoting([&] { return launcher().networkErrorShown(); }));
  ExpectOneSeries(Noted(post), Noted(kConnectionError));
  EXPECT_EQ(engine.time(), Noted(kConnectionError).back().time);  // the panel comes with the 4th
  EXPECT_EQ(RetryListeners(), 1);

  RunFor(5);  // no automatic retry after the fourth failure
  EXPECT_EQ(log.Count(post), 4u);
  EXPECT_TRUE(launcher().networkErrorShown());

  timeline.clear();
  log.Clear();
  RetryButton().Click();
  EXPECT_FALSE(launcher().networkErrorShown());
  EXPECT_EQ(RetryListeners(), 0);
  EXPECT_EQ(log.Count(post), 1u);  // the new series starts inside the click
  ASSERT_TRUE(AwaitNoting([&] { return launcher().networkErrorShown(); }));
  ExpectOneSeries(Noted(post), Noted(kConnectionError));
  EXPECT_EQ(RetryListeners(), 1);
  EXPECT_EQ(launcher().state(), LauncherState::CheckingVersion);
}

TEST_F(LauncherRequestsTest, RequestsFailingWhileThePanelIsShownAddNoListener) {
  StartIdleLauncher();
  const std::string url = UnreachableBase() + "/version.txt";
  int called = 0;
  auto count = [&](const std::string&, const std::vector<uint8_t>&) { ++called; };
  for (int request = 0; request < 3; ++request)
    launcher().StartRoutine(launcher().ToGetRequest(url, count, 3));  // each on its last attempt

  ASSERT_TRUE(AwaitLog(kConnectionError + std::string("3"), 3));
  EXPECT_TRUE(launcher().networkErrorShown());
  EXPECT_EQ(RetryListeners(), 1);

  log.Clear();
  RetryButton().Click();  // restarts the one request whose failure showed the panel, at times 0
  EXPECT_EQ(log.Count("GET " + url), 1u);
  ASSERT_TRUE(AwaitLog(kConnectionError + std::string("0")));
  EXPECT_EQ(called, 0);
}

class ProtocolErrorTest : public LauncherRequestsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ProtocolErrorTest, IsLoggedOnceAndOffersTheRetryPanel) {
  StartIdleLauncher();
  service.ServeGet("/broken", {GetParam(), "server says no"});
  int called = 0;
  launcher().StartRoutine(launcher().ToGetRequest(
      service.base() + "/broken",
      [&](const std::string&, const std::vector<uint8_t>&) { ++called; }, 0));

  ASSERT_TRUE(AwaitLog(kProtocolError));
  EXPECT_EQ(log.Count(kProtocolError + std::string("server says no")), 1u);
  EXPECT_TRUE(launcher().networkErrorShown());
  RunFor(5);
  EXPECT_EQ(service.Count("GET", "/broken"), 1);  // no automatic retry
  EXPECT_EQ(log.Count(kProtocolError), 1u);
  EXPECT_EQ(log.Count(kConnectionError), 0u);

  RetryButton().Click();
  ASSERT_TRUE(AwaitLog(kProtocolError, 2));
  EXPECT_EQ(service.Count("GET", "/broken"), 2);
  EXPECT_EQ(called, 0);
}

INSTANTIATE_TEST_SUITE_P(Statuses, ProtocolErrorTest, ::testing::Values(404, 500));

TEST_F(LauncherRequestsTest, AVersionServiceErrorCanBeRetriedFromThePanel) {
  service.SetVersionReplies(
      {{500, "version service down"}, {200, ReplyText(GoodReplyData(service.base()))}});
  StartLauncher();

  ASSERT_TRUE(Await([&] { return launcher().networkErrorShown(); }));
  EXPECT_EQ(log.Count(kProtocolError + std::string("version service down")), 1u);
  EXPECT_EQ(launcher().state(), LauncherState::CheckingVersion);
  EXPECT_FALSE(launcher().isCheckOversionOver);

  RetryButton().Click();
  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));
  EXPECT_EQ(service.Count("POST", VersionPath()), 2);
  EXPECT_FALSE(launcher().networkErrorShown());
}

TEST_F(LauncherRequestsTest, ASuccessHandsTextAndBytesToTheCallback) {
  StartIdleLauncher();
  const std::pair<std::string, std::string> bodies[] = {{"/empty", ""}, {"/text", "héllo {}"}};
  for (const auto& [path, body] : bodies) {
    SCOPED_TRACE(path);
    service.ServeGet(path, {200, body});
    std::vector<std::pair<std::string, std::vector<uint8_t>>> calls;
    launcher().StartRoutine(launcher().ToGetRequest(
        service.base() + path,
        [&](const std::string& text, const std::vector<uint8_t>& bytes) {
          calls.emplace_back(text, bytes);
        },
        0));
    ASSERT_TRUE(Await([&] { return !calls.empty(); }));
    RunFor(0.5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, body);
    EXPECT_EQ(calls[0].second, std::vector<uint8_t>(body.begin(), body.end()));
    EXPECT_EQ(log.Count("dowload.text = " + body), 1u);
  }
  EXPECT_FALSE(launcher().networkErrorShown());
}

// The status line at each step of the dots, from the routine's start.
struct DotsCase {
  std::u16string text;
  std::vector<std::u16string> steps;
};

TEST_F(LauncherRequestsTest, ProgressDotsStepEvery035Seconds) {
  StartIdleLauncher();
  const std::u16string status = Shaped("جار الحصول على معلومات الإصدار");
  auto dots = [](int groups, const std::u16string& text) {
    std::u16string shown = text;
    for (int i = 0; i < groups; ++i)
      shown = u" ." + shown;
    return shown;
  };
  // The version check starts the dots on its status line.
  EXPECT_EQ(launcher().mDesc->text(), dots(1, status));
  EXPECT_TRUE(launcher().IsRoutineRunning(CheckUpdate::kChangePiont));

  const DotsCase cases[] = {
      {status,
       {dots(1, status), dots(2, status), dots(3, status), dots(4, status), status, dots(1, status),
        dots(2, status), dots(3, status), status, dots(1, status)}},
      {u"v1.5 ready",
       {u" .v1.5 ready", u" . .v1.5 ready", u" . . .v1.5 ready", u" . . . .v1.5 ready", u"5 ready",
        u" .5 ready", u" . .5 ready", u" . . .5 ready", u"5 ready", u" .5 ready"}},
  };
  for (const DotsCase& c : cases) {
    SCOPED_TRACE(engine::Utf16ToUtf8(c.text));
    launcher().StopRoutine(CheckUpdate::kChangePiont);
    launcher().mDesc->SetText(c.text);
    double start = engine.time();
    launcher().StartRoutine(CheckUpdate::kChangePiont, launcher().ChangePiont());
    for (size_t step = 0; step < c.steps.size(); ++step) {
      SCOPED_TRACE(step);
      double due = start + 0.35 * static_cast<double>(step);
      while (engine.time() < due - 1e-6)
        engine.RunFrame();
      EXPECT_EQ(launcher().mDesc->text(), c.steps[step]);
      EXPECT_LT(engine.time() - due, kFrame);
      // Unchanged until the next step is due.
      std::u16string shown = launcher().mDesc->text();
      while (engine.time() + kFrame < due + 0.35 - 1e-6) {
        engine.RunFrame();
        ASSERT_EQ(launcher().mDesc->text(), shown) << "at " << engine.time() - start;
      }
    }
  }
  launcher().StopRoutine(CheckUpdate::kChangePiont);
  EXPECT_FALSE(launcher().IsRoutineRunning(CheckUpdate::kChangePiont));
}

TEST_F(LauncherRequestsTest, WaitingRoutinesCallBackOnTime) {
  StartIdleLauncher();
  int object_calls = 0;
  launcher().StartRoutine(launcher().WaitForObject([&] { ++object_calls; }, "Awaited"));
  engine.RunFrames(3);
  EXPECT_EQ(object_calls, 0);
  engine::SceneObject::Create("Awaited");
  engine.RunFrame();  // seen in this frame ...
  EXPECT_EQ(object_calls, 0);
  engine.RunFrame();  // ... called one frame later
  EXPECT_EQ(object_calls, 1);
  engine.RunFrames(3);
  EXPECT_EQ(object_calls, 1);

  int time_calls = 0;
  double start = engine.time();
  launcher().StartRoutine(launcher().WaitForTime([&] { ++time_calls; }, 0.5f));
  while (engine.time() < start + 0.5 - 1e-6) {
    EXPECT_EQ(time_calls, 0);
    engine.RunFrame();
  }
  EXPECT_EQ(time_calls, 1);

  // Without a callback they simply end.
  auto silent = launcher().StartRoutine(launcher().WaitForTime({}, 0.1f));
  RunFor(0.2);
  EXPECT_FALSE(silent.IsRunning());
}

}  // namespace
}  // namespace launchertest
