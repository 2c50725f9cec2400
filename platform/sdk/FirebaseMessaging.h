#pragma once
// In-process stand-in of the push-messaging SDK: its dependency check with a continuation on the
// main thread, the permission request, token, topic and deletion tasks whose continuations run on
// the main thread (see Delivery.h), and the message and token events, raised on the SDK's own
// thread. Tests set how tasks end, send messages and issue tokens, and read what the SDK was asked.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/Delivery.h"
#include "platform/sdk/Firebase.h"

namespace sdk {

struct AndroidNotificationParams {
  std::string channelId;
};

struct FirebaseNotification {
  std::string title;
  std::string body;
  std::optional<AndroidNotificationParams> android;
};

struct FirebaseMessage {
  std::optional<FirebaseNotification> notification;
  std::string from;
  std::optional<std::string> link;
  std::vector<std::pair<std::string, std::string>> data;  // in the payload's order
};

// The messaging SDK's error codes.
enum class MessagingError { None, Unknown, InvalidArgument, NotAuthorized, Unavailable, Internal };
std::string MessagingErrorName(MessagingError error);

// An exception as a task carries it: the SDK's own type carries an error code; an aggregate holds
// inner exceptions.
struct TaskException {
  static constexpr const char* kAggregate = "System.AggregateException";
  static constexpr const char* kMessaging = "Firebase.Messaging.FirebaseMessagingException";

  std::string type;
  std::string message;
  std::string stackTrace;
  std::optional<MessagingError> errorCode;
  std::vector<TaskException> inner;

  // Type, message and stack trace as the runtime writes them.
  std::string FullText() const;
};

enum class TaskStatus { Running, Completed, Canceled, Faulted };

struct MessagingTask {
  TaskStatus status = TaskStatus::Completed;
  std::optional<TaskException> exception;  // an aggregate when faulted
  std::string result;                      // the token of a completed token request
};

using TaskContinuation = std::function<void(const MessagingTask&)>;

struct FirebaseMessagingScript {
  // Succeed: completed; Fail: faulted with `failure`; Cancel: canceled; Hold: until ReleaseHeld;
  // Delay: completed after the answer delay.
  Answer tasks = Answer::Succeed;
  TaskException failure{TaskException::kAggregate,
                        "One or more errors occurred.",
                        "",
                        {},
                        {{TaskException::kMessaging,
                          "messaging failed",
                          "  at Messaging.Task ()",
                          MessagingError::Unavailable,
                          {}}}};
  std::string token = "fcm-registration-token-0";
};

struct FirebaseMessagingRecord {
  // "RequestPermissionAsync", "GetTokenAsync", "SubscribeAsync news", ... in call order.
  std::vector<std::string> calls;
  int messageHandlers = 0;
  int tokenHandlers = 0;
};

class FirebaseMessaging {
 public:
  // The app's dependency check (the analytics SDK's, see Firebase.h) with a continuation run on
  // the main thread; a faulted check reaches it as faulted.
  static void CheckAndFixDependenciesOnMainThread(
      std::function<void(const DependencyCheck&)> continuation);

  static void OnMessageReceived(std::function<void(const FirebaseMessage&)> handler);
  static void OnTokenReceived(std::function<void(const std::string& token)> handler);

  // Each continuation runs on the main thread once the task ends.
  static void RequestPermissionAsync(TaskContinuation continuation);
  static void GetTokenAsync(TaskContinuation continuation);
  static void SubscribeAsync(const std::string& topic, TaskContinuation continuation);
  static void UnsubscribeAsync(const std::string& topic, TaskContinuation continuation);
  static void DeleteTokenAsync(TaskContinuation continuation);

  // Tests. Send and IssueToken raise the events on the SDK's thread.
  static FirebaseMessagingScript Script();
  static void SetScript(const FirebaseMessagingScript& script);
  static FirebaseMessagingRecord Record();
  static void Send(FirebaseMessage message);
  static void IssueToken(std::string token);
  static void ReleaseHeld();  // held tasks complete
  static void Settle();       // every event raised so far has been handled
};

}  // namespace sdk
