#include "services/authorize/AuthorIOS.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "platform/device/Debug.h"

namespace Script::Platform::Authorize {
namespace {

// Runs a sign-in handler; what it throws is logged without its data.
template <class F>
void Guarded(const char* handler, F&& run) {
  try {
    run();
  } catch (const std::exception& e) {
    engine::Debug::LogException(std::string("AuthorIOS ") + handler + ": " + e.what());
  } catch (...) {
    engine::Debug::LogException(std::string("AuthorIOS ") + handler + ": unknown error");
  }
}

}  // namespace

AuthorIOS::~AuthorIOS() {
  if (!polling_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  polling_.join();
}

base::Outcome<void> AuthorIOS::Authorize(LoginCallback loginCallback) {
  if (!appleAuthManager) {
    appleAuthManager = std::make_unique<sdk::AppleAuthManager>();
    polling_ = std::thread([this] { update(); });
  }
  auto onSuccess = [loginCallback](const sdk::AppleIdCredential& credential) {
    Guarded("success handler", [&] {
      const auto tree = nlohmann::json::parse(credential.ToJson());
      if (!loginCallback) return;
      AuthorizedData data;
      data.userId = credential.user;
      const auto& token = tree.at("_base64IdentityToken");
      data.token = token.is_string() ? token.get<std::string>() : token.dump();
      loginCallback(LoginType::apple, data);
    });
  };
  auto onError = [loginCallback](sdk::AuthorizationErrorCode code) {
    Guarded("error handler", [&] {
      if (!loginCallback) return;
      AuthorizedData data;
      data.code = -1;
      data.error = "IOS login failed " + sdk::ErrorCodeName(code);
      loginCallback(LoginType::apple, data);
    });
  };
  const sdk::AppleLoginArgs args{
      sdk::LoginOptions::IncludeEmail | sdk::LoginOptions::IncludeFullName, {}, {}};
  return appleAuthManager->LoginWithAppleId(args, std::move(onSuccess), std::move(onError));
}

void AuthorIOS::update() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    lock.unlock();
    Guarded("update", [&] { appleAuthManager->Update(); });
    lock.lock();
    wake_.wait_for(lock, kPollInterval, [this] { return stopping_; });
  }
}

}  // namespace Script::Platform::Authorize
