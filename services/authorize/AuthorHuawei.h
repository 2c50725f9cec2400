#pragma once
// The Huawei provider: both operations do nothing and the callback is dropped.

#include "services/authorize/AuthorizedData.h"

namespace Script::Platform::Authorize {

class AuthorHuawei : public AuthorBase {
 public:
  base::Outcome<void> Authorize(LoginCallback) override { return {}; }
  void CancelAuthorize() override {}
};

}  // namespace Script::Platform::Authorize
