#pragma once
// The login family's key, result record, callback and base.

#include <functional>
#include <optional>
#include <string>

#include "platform/base/Outcome.h"

namespace Script::Platform::Authorize {

enum class LoginType { none = 0, facebook = 1, apple = 2, huawei = 3, guest = 4, twitter = 5 };

struct AuthorizedData {
  int code = 0;  // 0 signed in, -1 failed
  std::optional<std::string> error;
  std::optional<std::string> userId;
  std::optional<std::string> token;
  int gender = 0;
  std::optional<std::string> name;
  std::optional<std::string> icon;
};

using LoginCallback = std::function<void(LoginType, const AuthorizedData&)>;

class AuthorBase {
 public:
  virtual ~AuthorBase() = default;
  // A failure is the sign-in plug-in's own refusal of the login call.
  virtual base::Outcome<void> Authorize(LoginCallback callback) = 0;
  virtual void CancelAuthorize() = 0;

  LoginCallback callback;
};

}  // namespace Script::Platform::Authorize
