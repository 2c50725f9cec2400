#pragma once
// Sign in with Apple. The first login makes the plug-in's manager and one polling thread that
// pumps the manager every 100 ms; the sign-in handlers, and so the login's own callback, run on
// that thread. Each login reports to the callback it was given. A throwing handler is logged and
// the polling goes on. The thread stops with the provider.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/sdk/AppleSignIn.h"
#include "services/authorize/AuthorizedData.h"

namespace Script::Platform::Authorize {

class AuthorIOS : public AuthorBase {
 public:
  static constexpr auto kPollInterval = std::chrono::milliseconds(100);

  ~AuthorIOS() override;

  base::Outcome<void> Authorize(LoginCallback callback) override;
  void CancelAuthorize() override {}

  std::unique_ptr<sdk::AppleAuthManager> appleAuthManager;

 private:
  void update();

  std::thread polling_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

}  // namespace Script::Platform::Authorize
