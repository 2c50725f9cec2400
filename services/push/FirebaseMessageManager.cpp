#include "services/push/FirebaseMessageManager.h"

#include <mutex>
#include <utility>

#include "framework/Loom.h"
#include "platform/device/Debug.h"

using engine::Debug;
using Vexa::Core::Loom;

struct FirebaseMessageManager::State {
  mutable std::mutex mutex;
  bool isFirebaseInitialized = false;
  sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
  ObjectAction onMessageReceivedAction;
  ObjectAction onTokenReceivedAction;

  ObjectAction MessageAction() const {
    std::lock_guard lock(mutex);
    return onMessageReceivedAction;
  }
  ObjectAction TokenAction() const {
    std::lock_guard lock(mutex);
    return onTokenReceivedAction;
  }
};

namespace {

void QueueToScripts(FirebaseMessageManager::ObjectAction action, std::any argument) {
  if (action) Loom::QueueOnMainThread(std::move(action), std::move(argument));
}

// One line per inner exception, nested aggregates flattened.
void LogInnerExceptions(const sdk::TaskException& exception) {
  for (const sdk::TaskException& inner : exception.inner) {
    if (inner.type == sdk::TaskException::kAggregate) {
      LogInnerExceptions(inner);
      continue;
    }
    const std::string prefix =
        inner.errorCode ? "Error." + sdk::MessagingErrorName(*inner.errorCode) + ": " : "";
    Debug::Log(prefix + inner.FullText());
  }
}

}  // namespace

FirebaseMessageManager::FirebaseMessageManager() : state_(std::make_shared<State>()) {
  sdk::FirebaseMessaging::CheckAndFixDependenciesOnMainThread(
      [state = state_](const sdk::DependencyCheck& check) {
        const auto status = check.faulted ? sdk::DependencyStatus::UnavailableOther : check.status;
        {
          std::lock_guard lock(state->mutex);
          state->dependencyStatus = status;
        }
        if (status == sdk::DependencyStatus::Available) {
          InitializeFirebase(state);
        } else {
          Debug::LogError("Could not resolve all Firebase dependencies: " +
                          sdk::StatusName(status));
        }
      });
}

void FirebaseMessageManager::InitializeFirebase(const std::shared_ptr<State>& state) {
  sdk::FirebaseMessaging::OnMessageReceived(
      [state](const sdk::FirebaseMessage& message) { OnMessageReceived(*state, message); });
  sdk::FirebaseMessaging::OnTokenReceived(
      [state](const std::string& token) { OnTokenReceived(*state, token); });
  Debug::Log("Firebase Messaging Initialized");
  sdk::FirebaseMessaging::RequestPermissionAsync(
      [](const sdk::MessagingTask& task) { LogTaskCompletion(task, "RequestPermissionAsync"); });
  {
    std::lock_guard lock(state->mutex);
    state->isFirebaseInitialized = true;
  }
  GetToken(nullptr);
}

void FirebaseMessageManager::SetOnMessageReceiveAction(ObjectAction action) {
  std::lock_guard lock(state_->mutex);
  state_->onMessageReceivedAction = std::move(action);
}

void FirebaseMessageManager::SetOnTokenReceivedAction(ObjectAction action) {
  std::lock_guard lock(state_->mutex);
  state_->onTokenReceivedAction = std::move(action);
}

void FirebaseMessageManager::FirebaseSubscribeAsync(const std::string& subject) {
  sdk::FirebaseMessaging::SubscribeAsync(
      subject, [](const sdk::MessagingTask& task) { LogTaskCompletion(task, "SubscribeAsync"); });
  Debug::Log("Subscribed to " + subject);
}

void FirebaseMessageManager::UnFirebaseSubscribeAsync(const std::string& subject) {
  sdk::FirebaseMessaging::UnsubscribeAsync(
      subject, [](const sdk::MessagingTask& task) { LogTaskCompletion(task, "UnsubscribeAsync"); });
  Debug::Log("Unsubscribed from " + subject);
}

void FirebaseMessageManager::FirebaseGetTokenAsync() {
  GetToken(nullptr);
}

void FirebaseMessageManager::FirebaseGetTokenAsyncReturnToken(ObjectAction callback) {
  GetToken(std::move(callback));
}

void FirebaseMessageManager::GetToken(ObjectAction callback) {
  sdk::FirebaseMessaging::GetTokenAsync(
      [callback = std::move(callback)](const sdk::MessagingTask& task) {
        if (task.status == sdk::TaskStatus::Completed) {
          Debug::Log("GetTokenAsync :");
          QueueToScripts(callback, task.result);
        }
        LogTaskCompletion(task, "GetTokenAsync");
      });
  Debug::Log("GetTokenAsync ");
}

void FirebaseMessageManager::FirebaseDeleteTokenAsync() {
  sdk::FirebaseMessaging::DeleteTokenAsync(
      [](const sdk::MessagingTask& task) { LogTaskCompletion(task, "DeleteTokenAsync"); });
}

void FirebaseMessageManager::OnMessageReceived(const State& state,
                                               const sdk::FirebaseMessage& message) {
  Debug::Log("Received a new message");
  FirebaseMessageData data;
  if (const auto& notification = message.notification) {
    data.Title = notification->title;
    data.Body = notification->body;
    Debug::Log("title: " + notification->title);
    Debug::Log("body: " + notification->body);
    if (notification->android) {
      data.ChannelId = notification->android->channelId;
      Debug::Log("android channel_id: " + notification->android->channelId);
    }
  }
  if (!message.from.empty()) {
    Debug::Log("from: " + message.from);
    data.From = message.from;
  }
  if (message.link) {
    Debug::Log("link: " + *message.link);
    data.Link = message.link;
  }
  if (!message.data.empty()) {
    data.Datas.emplace();
    Debug::Log("data:");
    for (const auto& [key, value] : message.data) {
      Debug::Log("  " + key + ": " + value);
      data.Datas->emplace_back(key, value);
    }
  }
  QueueToScripts(state.MessageAction(), std::move(data));
}

void FirebaseMessageManager::OnTokenReceived(const State& state, const std::string& token) {
  Debug::Log("Received Registration Token: ");
  QueueToScripts(state.TokenAction(), token);
}

bool FirebaseMessageManager::LogTaskCompletion(const sdk::MessagingTask& task,
                                               const std::string& operation) {
  switch (task.status) {
    case sdk::TaskStatus::Canceled:
      Debug::Log(operation + " canceled.");
      return false;
    case sdk::TaskStatus::Faulted:
      Debug::Log(operation + " encounted an error.");
      if (task.exception) LogInnerExceptions(*task.exception);
      return false;
    case sdk::TaskStatus::Completed:
      Debug::Log(operation + " completed");
      return true;
    case sdk::TaskStatus::Running:
      break;
  }
  return false;
}

sdk::DependencyStatus FirebaseMessageManager::dependencyStatus() const {
  std::lock_guard lock(state_->mutex);
  return state_->dependencyStatus;
}

bool FirebaseMessageManager::isFirebaseInitialized() const {
  std::lock_guard lock(state_->mutex);
  return state_->isFirebaseInitialized;
}
