#pragma once
// FirebaseMessageManager: receives push messages for the scripts. On creation it runs the SDK's
// dependency check (continued on the main thread); when the SDK is available it subscribes to the
// message and token events, asks for the notification permission and requests the token.
//
// The SDK raises its message and token events on its own thread; the record is built there and
// handed with the token to the scripts' actions through the main-thread queue. Every SDK task's
// outcome is written to the log; a registration token never is. The handlers hold the manager's
// state, so events that arrive after the manager is gone still find it.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/FirebaseMessaging.h"
#include "services/push/FirebaseMessageData.h"

class FirebaseMessageManager {
 public:
  // A callback taking one object: a FirebaseMessageData for messages, the token (std::string)
  // for tokens.
  using ObjectAction = std::function<void(const std::any&)>;

  FirebaseMessageManager();

  // Replace the scripts' actions; an empty one stops the delivery.
  void SetOnMessageReceiveAction(ObjectAction action);
  void SetOnTokenReceivedAction(ObjectAction action);

  void FirebaseSubscribeAsync(const std::string& subject);
  void UnFirebaseSubscribeAsync(const std::string& subject);
  void FirebaseGetTokenAsync();
  // As FirebaseGetTokenAsync; a token received is queued to `callback` on the main thread.
  void FirebaseGetTokenAsyncReturnToken(ObjectAction callback);
  void FirebaseDeleteTokenAsync();

  sdk::DependencyStatus dependencyStatus() const;
  bool isFirebaseInitialized() const;

 private:
  struct State;

  static void InitializeFirebase(const std::shared_ptr<State>& state);
  static void GetToken(ObjectAction callback);
  // The SDK's events, on its thread.
  static void OnMessageReceived(const State& state, const sdk::FirebaseMessage& message);
  static void OnTokenReceived(const State& state, const std::string& token);
  static bool LogTaskCompletion(const sdk::MessagingTask& task, const std::string& operation);

  std::shared_ptr<State> state_;
};
