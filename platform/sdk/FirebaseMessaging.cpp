/*
 * Scripts push messaging along two routes. Token, permission and topic calls go through Start,
 * which records them and posts the answer to the main thread, or parks it for ReleaseHeld.
 * Messages and new tokens go through an EventThread, which calls the registered handlers in order
 * of registration. Handlers and continuations run with the state's mutex released, so they may
 * call back into this class.
 */
#include "platform/sdk/FirebaseMessaging.h"

#include <mutex>

#include "platform/base/ShellContext.h"
#include "platform/sdk/EventThread.h"

namespace sdk {
namespace {

// Members are destroyed in reverse order: the thread stops before the handlers it calls go.
struct MessagingState {
  std::mutex mutex;
  FirebaseMessagingScript script;
  FirebaseMessagingRecord record;
  std::vector<std::function<void(const FirebaseMessage&)>> messageHandlers;
  std::vector<std::function<void(const std::string&)>> tokenHandlers;
  // Just the continuations are kept; their result is made up when they are released.
  std::vector<TaskContinuation> held;
  EventThread thread;
};

MessagingState& State() {
  return base::ShellContext::Current().Get<MessagingState>();
}

// Common path of the five asynchronous calls: `call` is the text put in the record, e.g.
// "SubscribeAsync news" for the topic "news". Held calls are recorded too.
void Start(std::string call, TaskContinuation continuation) {
  MessagingTask task;
  double wait;
  {
    std::lock_guard lock(State().mutex);
    State().record.calls.push_back(std::move(call));
    const FirebaseMessagingScript& script = State().script;
    if (script.tasks == Answer::Hold) {
      State().held.push_back(std::move(continuation));
      return;
    }
    // The token is set for each kind of call and even for a faulted or cancelled task, so the
    // status must be looked at before the result.
    task.result = script.token;
    wait = WaitOf(script.tasks);
    if (script.tasks == Answer::Fail) {
      task.status = TaskStatus::Faulted;
      task.exception = script.failure;
    } else if (script.tasks == Answer::Cancel) {
      task.status = TaskStatus::Canceled;
    }
  }
  // Posted after the lock is released: without a poster the continuation runs right here, and one
  // that calls GetTokenAsync would lock the mutex again.
  PostToMainThread([continuation = std::move(continuation), task] { continuation(task); }, wait);
}

}  // namespace

std::string MessagingErrorName(MessagingError error) {
  // Indexed by the enum's value, so the order must match MessagingError.
  static constexpr const char* kNames[] = {"None",          "Unknown",     "InvalidArgument",
                                           "NotAuthorized", "Unavailable", "Internal"};
  return kNames[static_cast<int>(error)];
}

// Builds the text recursively, with inner exceptions before the outer stack trace. Type "A",
// message "x", trace "s" and an inner "B" with "y" give "A: x ---> B: y", then "s" on a new line.
std::string TaskException::FullText() const {
  std::string text = type + ": " + message;
  for (const TaskException& each : inner)
    text += " ---> " + each.FullText();
  if (!stackTrace.empty()) text += "\n" + stackTrace;
  return text;
}

void FirebaseMessaging::CheckAndFixDependenciesOnMainThread(
    std::function<void(const DependencyCheck&)> continuation) {
  // Two hops: the check ends on a Firebase worker, which then posts the answer on. With no poster
  // installed the continuation runs on that worker.
  Firebase::CheckAndFixDependenciesAsync(
      [continuation = std::move(continuation)](const DependencyCheck& check) {
        PostToMainThread([continuation, check] { continuation(check); });
      });
}

void FirebaseMessaging::OnMessageReceived(std::function<void(const FirebaseMessage&)> handler) {
  std::lock_guard lock(State().mutex);
  ++State().record.messageHandlers;
  State().messageHandlers.push_back(std::move(handler));
}

void FirebaseMessaging::OnTokenReceived(std::function<void(const std::string&)> handler) {
  std::lock_guard lock(State().mutex);
  ++State().record.tokenHandlers;
  State().tokenHandlers.push_back(std::move(handler));
}

void FirebaseMessaging::RequestPermissionAsync(TaskContinuation continuation) {
  Start("RequestPermissionAsync", std::move(continuation));
}

void FirebaseMessaging::GetTokenAsync(TaskContinuation continuation) {
  Start("GetTokenAsync", std::move(continuation));
}

void FirebaseMessaging::SubscribeAsync(const std::string& topic, TaskContinuation continuation) {
  Start("SubscribeAsync " + topic, std::move(continuation));
}

void FirebaseMessaging::UnsubscribeAsync(const std::string& topic, TaskContinuation continuation) {
  Start("UnsubscribeAsync " + topic, std::move(continuation));
}

void FirebaseMessaging::DeleteTokenAsync(TaskContinuation continuation) {
  Start("DeleteTokenAsync", std::move(continuation));
}

FirebaseMessagingScript FirebaseMessaging::Script() {
  std::lock_guard lock(State().mutex);
  return State().script;
}

void FirebaseMessaging::SetScript(const FirebaseMessagingScript& script) {
  std::lock_guard lock(State().mutex);
  State().script = script;
}

FirebaseMessagingRecord FirebaseMessaging::Record() {
  std::lock_guard lock(State().mutex);
  return State().record;
}

void FirebaseMessaging::Send(FirebaseMessage message) {
  State().thread.Post([message = std::move(message)] {
    std::vector<std::function<void(const FirebaseMessage&)>> handlers;
    {
      std::lock_guard lock(State().mutex);
      // The list is copied when the message is delivered, not when it is sent, so a handler
      // registered in between still gets it. One added by a running handler gets just later
      // messages.
      handlers = State().messageHandlers;
    }
    // A handler that throws ends the delivery of this message to the handlers after it;
    // EventThread logs the exception and goes on with its next task.
    for (const auto& handler : handlers)
      handler(message);
  });
}

void FirebaseMessaging::IssueToken(std::string token) {
  State().thread.Post([token = std::move(token)] {
    std::vector<std::function<void(const std::string&)>> handlers;
    {
      std::lock_guard lock(State().mutex);
      handlers = State().tokenHandlers;
    }
    for (const auto& handler : handlers)
      handler(token);
  });
}

void FirebaseMessaging::ReleaseHeld() {
  std::vector<TaskContinuation> held;
  std::string token;
  {
    std::lock_guard lock(State().mutex);
    held.swap(State().held);
    // Held calls get the token scripted at release, not the one set when they were made.
    token = State().script.token;
  }
  for (TaskContinuation& continuation : held) {
    MessagingTask task;
    task.result = token;
    PostToMainThread([continuation = std::move(continuation), task] { continuation(task); });
  }
}

// Covers messages and issued tokens alone; answers posted to the main thread are not waited for.
void FirebaseMessaging::Settle() {
  State().thread.Settle();
}

}  // namespace sdk
