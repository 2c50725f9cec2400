#include "services/authorize/AuthorFactory.h"

#include <memory>
#include <string>

#include "platform/base/ShellContext.h"
#include "platform/sdk/AppleSignIn.h"
#include "services/ProviderKey.h"
#include "services/authorize/AuthorFacebook.h"
#include "services/authorize/AuthorHuawei.h"
#include "services/authorize/AuthorIOS.h"

namespace Script::Platform::Authorize {
namespace {

struct Authors {
  std::unique_ptr<AuthorBase> huaweiAuthor;
  std::unique_ptr<AuthorBase> facebookAuthor;
  std::unique_ptr<AuthorBase> iOSAuthor;
};

Authors& Cache() {
  // The sign-in stand-in's part is made first, so that it outlives the Apple provider's polling
  // thread (a context ends its parts newest first).
  sdk::AppleSignIn::Record();
  return base::ShellContext::Current().Get<Authors>();
}

}  // namespace

base::Outcome<AuthorBase*> AuthorFactory::GetAuthor(LoginType loginType) {
  switch (loginType) {
    case LoginType::facebook:
      return services::Cached<AuthorFacebook>(Cache().facebookAuthor);
    case LoginType::apple:
      return services::Cached<AuthorIOS>(Cache().iOSAuthor);
    case LoginType::huawei:
      return services::Cached<AuthorHuawei>(Cache().huaweiAuthor);
    case LoginType::none:
    case LoginType::guest:
      return static_cast<AuthorBase*>(nullptr);
    case LoginType::twitter:
      break;
  }
  return services::ArgumentOutOfRange("loginType", std::to_string(static_cast<int>(loginType)));
}

}  // namespace Script::Platform::Authorize
