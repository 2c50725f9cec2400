// The launcher's GET and POST routines (retries, the network-error panel, protocol errors), the
// progress dots and the two waiting routines.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/App.h"
#include "launcher/LauncherRequests.h"
#include "launcher/WaitRoutines.h"
#include "platform/device/TextEncoding.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/LauncherFixture.h"

namespace launchertest {
namespace {

// One frame of the virtual clock at 60 frames per second. A routine notices that its wait is over
// in a frame, so a timed step may come up to this much late.
constexpr double kFrame = 1.0 / 60;
// The launcher appends the attempt number to the connection error and the response body to the
// protocol error. Both texts have to match its log letter by letter, odd spellings included.
constexpr const char* kConnectionError = "ConnectionError 没网 times = ";
constexpr const char* kProtocolError = "ProtocolError url错误 dowload.text = ";

// Log messages with the engine time of the frame that wrote them.
struct TimedMessage {
  std::string text;
  double time;
};

class LauncherRequestsTest : public LauncherFixture {
 protected:
  testing_support::RefusingPort unreachable;

  // An editor run (no manifest) whose version POST never gets an answer: the launcher sits in
  // its version check while a test drives requests of its own.
  void StartIdleLauncher() {
    server.HoldVersionReplies();
    device.platform = engine::RuntimePlatform::OSXEditor;
    StartLauncher();
  }

  // Like Await, noting each new log message with the time of its frame.
  bool AwaitNoting(const std::function<bool()>& done) {
    return RunUntil([&] {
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

  // Requests of the test's own, run on the launcher with its view, as the launcher runs its own.
  LauncherRequests& Requests() {
    if (!requests)
      requests = std::make_unique<LauncherRequests>(
          launcher(), view(), [this](LauncherFailure failure) { failures.push_back(failure); });
    return *requests;
  }

  uikit::Button& RetryButton() { return *view().mDisconnectBtn; }
  int RetryListeners() { return RetryButton().onClick().listenerCount(); }

  std::vector<TimedMessage> timeline;
  std::unique_ptr<LauncherRequests> requests;
};

// The attempts and failures of one series, in the order they were logged.
void ExpectOneSeries(const std::vector<TimedMessage>& sends,
                     const std::vector<TimedMessage>& failures) {
  // A failed ASSERT leaves just this helper, not the calling test. It still keeps the loop below
  // from indexing past the end.
  ASSERT_EQ(sends.size(), 4u);
  ASSERT_EQ(failures.size(), 4u);
  for (int times = 0; times < 4; ++times) {
    SCOPED_TRACE(times);
    EXPECT_EQ(failures[times].text, kConnectionError + std::to_string(times));
    EXPECT_LE(sends[times].time, failures[times].time);
    if (times == 0) continue;
    // The pause runs from a failure to the next send, not from send to send. After a failure at
    // 2.0 the next attempt is due at 3.5 and may come up to about 3.517; the 1e-6 absorbs
    // rounding.
    double gap = sends[times].time - failures[times - 1].time;
    EXPECT_GE(gap, 1.5 - 1e-6);
    EXPECT_LT(gap, 1.5 + kFrame + 1e-6);
  }
}

TEST_F(LauncherRequestsTest, ConnectionErrorsRetryFourTimesThenTheRetryButtonStartsAgain) {
  settings = {.developmentServer = unreachable.base(), .releaseVersionHost = unreachable.base()};
  device.platform = engine::RuntimePlatform::OSXEditor;
  StartLauncher();
  const std::string post = "POST " + App::Instance().checkVersionUrl();

  ASSERT_TRUE(AwaitNoting([&] { return NetworkErrorShown(); }));
  ExpectOneSeries(Noted(post), Noted(kConnectionError));
  EXPECT_EQ(engine.time(), Noted(kConnectionError).back().time);  // the panel comes with the 4th
  EXPECT_EQ(RetryListeners(), 1);
  ASSERT_EQ(failures.size(), 1u);  // the cause, once the series has failed
  EXPECT_EQ(failures[0].state, LauncherState::CheckingVersion);
  EXPECT_EQ(failures[0].what, "connection error");
  EXPECT_EQ(failures[0].url, App::Instance().checkVersionUrl());
  EXPECT_EQ(failures[0].httpStatus, 0);
  EXPECT_FALSE(failures[0].systemError.empty());

  RunFor(5);  // no automatic retry after the fourth failure
  EXPECT_EQ(log.Count(post), 4u);
  EXPECT_TRUE(NetworkErrorShown());

  timeline.clear();
  log.Clear();
  RetryButton().Click();
  EXPECT_FALSE(NetworkErrorShown());
  EXPECT_EQ(RetryListeners(), 0);
  EXPECT_EQ(log.Count(post), 1u);  // the new series starts inside the click
  ASSERT_TRUE(AwaitNoting([&] { return NetworkErrorShown(); }));
  ExpectOneSeries(Noted(post), Noted(kConnectionError));
  EXPECT_EQ(RetryListeners(), 1);
  EXPECT_EQ(launcher().state(), LauncherState::CheckingVersion);
}

TEST_F(LauncherRequestsTest, RequestsFailingWhileThePanelIsShownAddNoListener) {
  StartIdleLauncher();
  const std::string url = unreachable.base() + "/version.txt";
  int called = 0;
  auto count = [&](const std::string&, const std::vector<uint8_t>&) { ++called; };
  for (int request = 0; request < 3; ++request)
    launcher().StartRoutine(Requests().ToGetRequest(url, count, 3));  // each on its last attempt

  ASSERT_TRUE(AwaitLog(kConnectionError + std::string("3"), 3));
  EXPECT_TRUE(NetworkErrorShown());
  EXPECT_EQ(RetryListeners(), 1);

  log.Clear();
  RetryButton().Click();  // restarts the one request whose failure showed the panel, at times 0
  EXPECT_EQ(log.Count("GET " + url), 1u);
  ASSERT_TRUE(AwaitLog(kConnectionError + std::string("0")));
  EXPECT_EQ(called, 0);
}

// The parameter is the HTTP status of the reply: one client error and one server error, which are
// to be handled alike.
class ProtocolErrorTest : public LauncherRequestsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ProtocolErrorTest, IsLoggedOnceAndOffersTheRetryPanel) {
  StartIdleLauncher();
  server.ServeGet("/broken", {GetParam(), "server says no"});
  int called = 0;
  launcher().StartRoutine(Requests().ToGetRequest(
      server.base() + "/broken", [&](const std::string&, const std::vector<uint8_t>&) { ++called; },
      0));

  ASSERT_TRUE(AwaitLog(kProtocolError));
  EXPECT_EQ(log.Count(kProtocolError + std::string("server says no")), 1u);
  EXPECT_TRUE(NetworkErrorShown());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].what, "HTTP status");
  EXPECT_EQ(failures[0].url, server.base() + "/broken");
  EXPECT_EQ(failures[0].httpStatus, GetParam());
  RunFor(5);
  EXPECT_EQ(server.Count("GET", "/broken"), 1);  // no automatic retry
  EXPECT_EQ(log.Count(kProtocolError), 1u);
  EXPECT_EQ(log.Count(kConnectionError), 0u);

  RetryButton().Click();
  ASSERT_TRUE(AwaitLog(kProtocolError, 2));
  EXPECT_EQ(server.Count("GET", "/broken"), 2);
  EXPECT_EQ(called, 0);
}

INSTANTIATE_TEST_SUITE_P(Statuses, ProtocolErrorTest, ::testing::Values(404, 500));

TEST_F(LauncherRequestsTest, AVersionServiceErrorCanBeRetriedFromThePanel) {
  server.SetVersionReplies(
      {{500, "version service down"}, {200, ReplyText(GoodReplyData(server.base()))}});
  StartLauncher();

  ASSERT_TRUE(RunUntil([&] { return NetworkErrorShown(); }));
  EXPECT_EQ(log.Count(kProtocolError + std::string("version service down")), 1u);
  EXPECT_EQ(launcher().state(), LauncherState::CheckingVersion);

  RetryButton().Click();
  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));
  EXPECT_EQ(server.Count("POST", VersionPath()), 2);
  EXPECT_FALSE(NetworkErrorShown());
}

TEST_F(LauncherRequestsTest, ASuccessHandsTextAndBytesToTheCallback) {
  StartIdleLauncher();
  const std::pair<std::string, std::string> bodies[] = {{"/empty", ""}, {"/text", "héllo {}"}};
  for (const auto& [path, body] : bodies) {
    SCOPED_TRACE(path);
    server.ServeGet(path, {200, body});
    std::vector<std::pair<std::string, std::vector<uint8_t>>> calls;
    launcher().StartRoutine(Requests().ToGetRequest(
        server.base() + path,
        [&](const std::string& text, const std::vector<uint8_t>& bytes) {
          calls.emplace_back(text, bytes);
        },
        0));
    ASSERT_TRUE(RunUntil([&] { return !calls.empty(); }));
    RunFor(0.5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, body);
    EXPECT_EQ(calls[0].second, std::vector<uint8_t>(body.begin(), body.end()));
    EXPECT_EQ(log.Count("dowload.text = " + body), 1u);
  }
  EXPECT_FALSE(NetworkErrorShown());
}

// The status line at each step of the dots, from the routine's start.
struct DotsCase {
  // The text on the status line when the routine starts; steps[i] is what the line must show 0.35
  // * i seconds later.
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
  EXPECT_EQ(view().mDesc->text(), dots(1, status));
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
    view().mDesc->SetText(c.text);
    double start = engine.time();
    launcher().StartRoutine(CheckUpdate::kChangePiont, view().ChangePiont());
    for (size_t step = 0; step < c.steps.size(); ++step) {
      SCOPED_TRACE(step);
      double due = start + 0.35 * static_cast<double>(step);
      while (engine.time() < due - 1e-6)
        engine.RunFrame();
      EXPECT_EQ(view().mDesc->text(), c.steps[step]);
      EXPECT_LT(engine.time() - due, kFrame);
      // Unchanged until the next step is due.
      std::u16string shown = view().mDesc->text();
      while (engine.time() + kFrame < due + 0.35 - 1e-6) {
        engine.RunFrame();
        ASSERT_EQ(view().mDesc->text(), shown) << "at " << engine.time() - start;
      }
    }
  }
  launcher().StopRoutine(CheckUpdate::kChangePiont);
  EXPECT_FALSE(launcher().IsRoutineRunning(CheckUpdate::kChangePiont));
}

TEST_F(LauncherRequestsTest, WaitingRoutinesCallBackOnTime) {
  StartIdleLauncher();
  int object_calls = 0;
  launcher().StartRoutine(WaitForObject([&] { ++object_calls; }, "Awaited"));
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
  launcher().StartRoutine(WaitForTime([&] { ++time_calls; }, 0.5f));
  while (engine.time() < start + 0.5 - 1e-6) {
    EXPECT_EQ(time_calls, 0);
    engine.RunFrame();
  }
  EXPECT_EQ(time_calls, 1);

  // Without a callback they simply end.
  auto silent = launcher().StartRoutine(WaitForTime({}, 0.1f));
  RunFor(0.2);
  EXPECT_FALSE(silent.IsRunning());
}

}  // namespace
}  // namespace launchertest
