// The push-message manager against the push SDK stand-in: its dependency check and tasks continue
// on the main thread, its message and token events arrive on its own thread, and the scripts'
// actions run when the main-thread queue runs.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/Firebase.h"
#include "platform/sdk/FirebaseMessaging.h"
#include "services/push/FirebaseMessageManager.h"
#include "tests/services2/ObjectServicesFixture.h"

namespace {

using sdk::Answer;
using sdk::FirebaseMessage;
using sdk::FirebaseMessaging;
using sdk::TaskException;

// What an action received, and whether every call came on the main thread.
template <class T>
class Received {
 public:
  explicit Received(std::thread::id mainThread) : mainThread_(mainThread) {}

  // The action keeps a pointer to this object, which must outlive the manager that stores it. The
  // cast throws if the value is not exactly a T, so the type handed over is checked too. One call
  // off the main thread turns onMain_ false for good.
  FirebaseMessageManager::ObjectAction Action() {
    return [this](const std::any& value) {
      std::lock_guard lock(mutex_);
      values_.push_back(std::any_cast<T>(value));
      onMain_ = onMain_ && std::this_thread::get_id() == mainThread_;
    };
  }
  std::vector<T> Values() const {
    std::lock_guard lock(mutex_);
    return values_;
  }
  // True as well when nothing was received, so read it together with Values.
  bool AllOnMainThread() const {
    std::lock_guard lock(mutex_);
    return onMain_;
  }

 private:
  const std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::vector<T> values_;
  bool onMain_ = true;
};

// Messages and tokens take two steps to reach an action: the SDK's thread hands them to the
// main-thread queue, and a frame runs the queue. The two receivers are fixture members, so they
// outlive the managers created in the test bodies.
class PushTest : public services2test::ObjectServicesFixture {
 protected:
  // Governs tasks started afterwards; to affect the start-up tasks it must be called before
  // Started.
  void SetTasks(Answer answer) {
    auto script = FirebaseMessaging::Script();
    script.tasks = answer;
    FirebaseMessaging::SetScript(script);
  }

  // A manager whose dependency check has reported and whose start-up tasks have ended.
  std::unique_ptr<FirebaseMessageManager> Started() {
    auto manager = std::make_unique<FirebaseMessageManager>();
    // Ends the dependency check, whose continuation still waits for a frame. The frames that
    // follow run it and then the permission and token tasks it starts.
    sdk::Firebase::Settle();
    RunFrames(3);
    return manager;
  }

  // Delivers the SDK's thread's events, then runs the main-thread queue.
  void Deliver() {
    // Settling first matters: frames run before the events are queued would deliver nothing.
    FirebaseMessaging::Settle();
    RunFrames(2);
  }

  Received<FirebaseMessageData> messages{mainThread};
  Received<std::string> tokens{mainThread};
};

TEST_F(PushTest, AvailableDependenciesSubscribeAskPermissionAndRequestTheToken) {
  auto manager = std::make_unique<FirebaseMessageManager>();
  // The status held until the check reports, so on its own it does not show that a check has
  // failed.
  EXPECT_EQ(manager->dependencyStatus(), sdk::DependencyStatus::UnavailableOther);
  sdk::Firebase::Settle();
  EXPECT_EQ(FirebaseMessaging::Record().messageHandlers, 0)
      << "the check continues on the main thread";
  RunFrames(3);
  const auto record = FirebaseMessaging::Record();
  EXPECT_EQ(manager->dependencyStatus(), sdk::DependencyStatus::Available);
  EXPECT_TRUE(manager->isFirebaseInitialized());
  EXPECT_EQ(record.messageHandlers, 1);
  EXPECT_EQ(record.tokenHandlers, 1);
  EXPECT_EQ(record.calls, (std::vector<std::string>{"RequestPermissionAsync", "GetTokenAsync"}));
  const auto lines = log.Messages();
  // The token request is logged before the permission request completes, so the second task does
  // not wait for the first. Comparing the whole log also proves that the token line ends at its
  // colon, without the token.
  const std::vector<std::string> expected = {"Firebase Messaging Initialized", "GetTokenAsync ",
                                             "RequestPermissionAsync completed",
                                             "GetTokenAsync :", "GetTokenAsync completed"};
  EXPECT_EQ(lines, expected);
}

TEST_F(PushTest, UnavailableDependenciesLogAnErrorAndLeaveTheManagerWithoutHandlers) {
  // Set before the manager exists, because its constructor starts the dependency check.
  sdk::Firebase::Script().status = sdk::DependencyStatus::UnavailableMissing;
  auto manager = Started();
  EXPECT_EQ(manager->dependencyStatus(), sdk::DependencyStatus::UnavailableMissing);
  const auto entries = log.Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].type, engine::LogType::Error);
  EXPECT_EQ(entries[0].message, "Could not resolve all Firebase dependencies: UnavailableMissing");
  EXPECT_EQ(FirebaseMessaging::Record().messageHandlers, 0);
  EXPECT_FALSE(manager->isFirebaseInitialized());

  manager->FirebaseSubscribeAsync("news");
  // The topic call is the only one recorded, so the failed check led to no permission or token
  // request.
  EXPECT_EQ(FirebaseMessaging::Record().calls, std::vector<std::string>{"SubscribeAsync news"})
      << "public operations still call the SDK";
}

// An empty title or body inside a notification stays an empty string, and so does an empty link.
// An empty sender or an empty payload counts as absent and becomes nullopt, with no log line. The
// payload is logged in the order sent, z before a.
TEST_F(PushTest, MessagesBecomeRecordsWithOnlyTheFieldsTheyCarry) {
  using Data = FirebaseMessageData::DataMap;
  const struct {
    const char* name;
    FirebaseMessage message;
    FirebaseMessageData expected;
    std::vector<std::string> lines;
  } rows[] = {
      {"nothing at all", {}, {}, {"Received a new message"}},
      {"notification without an Android part",
       {sdk::FirebaseNotification{"Hi", "", std::nullopt}, "", std::nullopt, {}},
       {"Hi", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
       {"Received a new message", "title: Hi", "body: "}},
      {"everything",
       {sdk::FirebaseNotification{"T", "B", sdk::AndroidNotificationParams{"promo"}},
        "sender-1",
        "https://example.com/open",
        {{"z", "1"}, {"a", ""}}},
       {"T", "B", "promo", "sender-1", "https://example.com/open", Data{{"z", "1"}, {"a", ""}}},
       {"Received a new message", "title: T", "body: B", "android channel_id: promo",
        "from: sender-1", "link: https://example.com/open", "data:", "  z: 1", "  a: "}},
      {"empty sender, empty link, empty payload",
       {std::nullopt, "", "", {}},
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "", std::nullopt},
       {"Received a new message", "link: "}},
  };
  auto manager = Started();
  manager->SetOnMessageReceiveAction(messages.Action());
  for (const auto& row : rows) {
    log.Clear();
    FirebaseMessaging::Send(row.message);
    Deliver();
    EXPECT_EQ(log.Messages(), row.lines) << row.name;
    ASSERT_FALSE(messages.Values().empty()) << row.name << ": not queued";
    // Messages accumulate over the rows, so the last one belongs to this row. The size check after
    // the loop confirms one delivery per message.
    const FirebaseMessageData got = messages.Values().back();
    EXPECT_EQ(got.Title, row.expected.Title) << row.name;
    EXPECT_EQ(got.Body, row.expected.Body) << row.name;
    EXPECT_EQ(got.ChannelId, row.expected.ChannelId) << row.name;
    EXPECT_EQ(got.From, row.expected.From) << row.name;
    EXPECT_EQ(got.Link, row.expected.Link) << row.name;
    EXPECT_EQ(got.Datas, row.expected.Datas) << row.name;
  }
  EXPECT_EQ(messages.Values().size(), std::size(rows));
  EXPECT_TRUE(messages.AllOnMainThread());
}

TEST_F(PushTest, ActionsRunOnlyWhenTheMainThreadQueueRunsAndOnlyForLaterMessages) {
  auto manager = Started();
  // Sent with no action set. It is logged but not kept, so setting an action afterwards delivers
  // nothing.
  FirebaseMessaging::Send({});
  Deliver();
  EXPECT_EQ(log.Count("Received a new message"), 1u) << "no action: logged and dropped";

  manager->SetOnMessageReceiveAction(messages.Action());
  EXPECT_TRUE(messages.Values().empty()) << "an action set later does not get the earlier message";
  FirebaseMessaging::Send({});
  // Settling without a frame separates the two steps: the message is now queued, but its action
  // has not run.
  FirebaseMessaging::Settle();
  EXPECT_TRUE(messages.Values().empty()) << "queued, not called on the SDK's thread";
  RunFrames(1);
  EXPECT_EQ(messages.Values().size(), 1u);

  manager->SetOnMessageReceiveAction(nullptr);
  FirebaseMessaging::Send({});
  Deliver();
  EXPECT_EQ(messages.Values().size(), 1u) << "a null action stops the delivery";
  EXPECT_TRUE(messages.AllOnMainThread());
}

TEST_F(PushTest, ANewTokenReachesTheTokenActionOnTheMainThreadAndNeverTheLog) {
  auto manager = Started();
  manager->SetOnTokenReceivedAction(tokens.Action());
  // The token contains the text that the fixture searches the log for after each test, so logging
  // it would fail there even though this test checks only the prefix line.
  FirebaseMessaging::IssueToken("fcm-registration-token-7");
  Deliver();
  EXPECT_EQ(tokens.Values(), std::vector<std::string>{"fcm-registration-token-7"});
  EXPECT_TRUE(tokens.AllOnMainThread());
  EXPECT_TRUE(log.Contains("Received Registration Token: "));
}

TEST_F(PushTest, TheTokenRequestHandsTheTokenOverOnlyWhenItCompletes) {
  auto manager = Started();
  // Drops the lines of the start-up token request, which would otherwise mix with this one. That
  // request left nothing in tokens, since no action was set then.
  log.Clear();
  manager->FirebaseGetTokenAsyncReturnToken(tokens.Action());
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"GetTokenAsync "});
  // The first frame runs the task's continuation, which logs the outcome and queues the action;
  // the second frame runs the action.
  RunFrames(1);
  EXPECT_TRUE(tokens.Values().empty()) << "queued by the continuation, run in a later frame";
  RunFrames(1);
  EXPECT_EQ(tokens.Values(), std::vector<std::string>{"fcm-registration-token-0"});
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                "GetTokenAsync ", "GetTokenAsync :", "GetTokenAsync completed"}));

  for (Answer answer : {Answer::Fail, Answer::Cancel}) {
    SetTasks(answer);
    log.Clear();
    manager->FirebaseGetTokenAsyncReturnToken(tokens.Action());
    RunFrames(3);
    EXPECT_FALSE(log.Contains("GetTokenAsync :"));
    EXPECT_TRUE(log.Contains(answer == Answer::Fail ? "GetTokenAsync encounted an error."
                                                    : "GetTokenAsync canceled."));
  }
  // The one value is still the token from the successful request above.
  EXPECT_EQ(tokens.Values().size(), 1u) << "a failed or cancelled request delivers nothing";
}

TEST_F(PushTest, TopicsLogAtOnceAndTheTaskOutcomeLater) {
  TaskException plain{"System.InvalidOperationException", "bad state", "  at Somewhere ()", {}, {}};
  TaskException sdkError{
      TaskException::kMessaging, "no service", "", sdk::MessagingError::Unavailable, {}};
  // Aggregates are opened at every depth and not logged themselves. Here the outer one holds plain
  // and an inner aggregate holding sdkError, so a failure logs two entries: plain's text, then
  // sdkError's with its messaging code in front.
  TaskException nested{TaskException::kAggregate,
                       "outer",
                       "",
                       {},
                       {plain, {TaskException::kAggregate, "inner", "", {}, {sdkError}}}};
  const struct {
    Answer answer;
    std::vector<std::string> outcome;
  } rows[] = {
      {Answer::Succeed, {"SubscribeAsync completed", "UnsubscribeAsync completed"}},
      {Answer::Cancel, {"SubscribeAsync canceled.", "UnsubscribeAsync canceled."}},
      {Answer::Fail,
       {"SubscribeAsync encounted an error.", plain.FullText(),
        "Error.Unavailable: " + sdkError.FullText(), "UnsubscribeAsync encounted an error.",
        plain.FullText(), "Error.Unavailable: " + sdkError.FullText()}},
  };
  auto manager = Started();
  for (const auto& row : rows) {
    auto script = FirebaseMessaging::Script();
    script.tasks = row.answer;
    // Set for every row, though only the Fail row is expected to log it.
    script.failure = nested;
    FirebaseMessaging::SetScript(script);
    log.Clear();
    manager->FirebaseSubscribeAsync("news");
    manager->UnFirebaseSubscribeAsync("news");
    // No frame has run yet, so only the lines written by the calls themselves are present.
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Subscribed to news", "Unsubscribed from news"}));
    RunFrames(2);
    auto lines = log.Messages();
    // Removes the two immediate lines checked above, leaving the task outcomes.
    lines.erase(lines.begin(), lines.begin() + 2);
    EXPECT_EQ(lines, row.outcome);
  }
}

TEST_F(PushTest, DeletingTheTokenLogsOnlyItsOutcome) {
  auto manager = Started();
  log.Clear();
  manager->FirebaseDeleteTokenAsync();
  // Unlike the topic calls, deleting writes no line when it is called; its first line comes with
  // the task's outcome.
  EXPECT_TRUE(log.Messages().empty());
  RunFrames(2);
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"DeleteTokenAsync completed"});
  EXPECT_EQ(FirebaseMessaging::Record().calls.back(), "DeleteTokenAsync");
}

TEST_F(PushTest, HeldTasksLogNothingUntilTheyEnd) {
  // Comes before Started so that the start-up permission and token tasks are held. They stay open
  // through its frames, and after their release further frames are needed to run the continuations
  // that log completion.
  SetTasks(Answer::Hold);
  auto manager = Started();
  EXPECT_FALSE(log.Contains("completed"));
  FirebaseMessaging::ReleaseHeld();
  RunFrames(2);
  EXPECT_TRUE(log.Contains("RequestPermissionAsync completed"));
  EXPECT_TRUE(log.Contains("GetTokenAsync completed"));
}

}  // namespace
