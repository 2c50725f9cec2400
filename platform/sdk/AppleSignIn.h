#pragma once
// In-process stand-in of the sign-in-with-Apple plug-in: a manager whose login requests finish
// in the background and whose Update() runs the handlers of finished requests on the calling
// thread, as the plug-in does. The credential serialises to the plug-in's JSON form.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Outcome.h"
#include "platform/sdk/Delivery.h"

namespace sdk {

enum class LoginOptions { None = 0, IncludeEmail = 1, IncludeFullName = 2 };
inline LoginOptions operator|(LoginOptions a, LoginOptions b) {
  return static_cast<LoginOptions>(static_cast<int>(a) | static_cast<int>(b));
}

struct AppleIdCredential {
  std::string user;
  std::string identityToken;  // raw bytes
  // The plug-in's serialised form: "_user", "_base64IdentityToken", ...
  std::string ToJson() const;
};

enum class AuthorizationErrorCode { Unknown = 1000, Canceled = 1001, Failed = 1004 };
std::string ErrorCodeName(AuthorizationErrorCode code);

struct AppleLoginArgs {
  LoginOptions options = LoginOptions::None;
  std::string nonce;
  std::string state;
};

struct AppleSignInScript {
  bool supported = true;  // the login call raises on an unsupported platform
  Answer login = Answer::Succeed;
  AppleIdCredential credential{"001234.apple-user", "apple-identity-token"};
};

struct AppleSignInRecord {
  int managers = 0;
  std::vector<AppleLoginArgs> logins;
  std::vector<unsigned long> updateThreads;  // distinct threads that pumped Update()
  int handled = 0;                           // handlers that Update() ran
};

class AppleAuthManager {
 public:
  using Success = std::function<void(const AppleIdCredential&)>;
  using Error = std::function<void(AuthorizationErrorCode)>;

  AppleAuthManager();
  base::Outcome<void> LoginWithAppleId(const AppleLoginArgs& args, Success success, Error error);
  // Runs the handlers of the requests that finished, on this thread.
  void Update();
};

class AppleSignIn {
 public:
  static AppleSignInScript& Script();
  static AppleSignInRecord Record();
  static void ReleaseHeld();  // held logins finish as successes
};

}  // namespace sdk
