#pragma once
// The login providers by kind, each made on its first request and kept: facebook, apple and
// huawei; none and guest have no provider (null); any other kind is refused. Main thread.

#include "services/authorize/AuthorizedData.h"

namespace Script::Platform::Authorize {

class AuthorFactory {
 public:
  // An unserved kind: the argument-out-of-range failure of "loginType".
  static base::Outcome<AuthorBase*> GetAuthor(LoginType loginType);
};

}  // namespace Script::Platform::Authorize
