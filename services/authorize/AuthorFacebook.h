#pragma once
// Login through the social-network SDK, read permissions "public_profile" and "email". The latest
// callback stays stored and receives every finish step. Main thread.

#include "services/authorize/AuthorizedData.h"

namespace Script::Platform::Authorize {

class AuthorFacebook : public AuthorBase {
 public:
  base::Outcome<void> Authorize(LoginCallback callback) override;
  void CancelAuthorize() override;

 private:
  void OnAuthorizeFinished();
};

}  // namespace Script::Platform::Authorize
