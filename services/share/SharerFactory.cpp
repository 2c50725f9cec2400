#include "services/share/SharerFactory.h"

#include <memory>
#include <string>

#include "platform/base/ShellContext.h"
#include "services/ProviderKey.h"
#include "services/share/SharerFacebook.h"
#include "services/share/SharerTwitter.h"

namespace Script::Platform::Share {
namespace {

struct Sharers {
  std::unique_ptr<SharerBase> _facebookSharer;
  std::unique_ptr<SharerBase> _twitterSharer;
};

Sharers& Cache() {
  return base::ShellContext::Current().Get<Sharers>();
}

}  // namespace

base::Outcome<SharerBase*> SharerFactory::GetSharer(SharerType sharerType) {
  switch (sharerType) {
    case SharerType::none:
      return static_cast<SharerBase*>(nullptr);
    case SharerType::facebook:
      return services::Cached<SharerFacebook>(Cache()._facebookSharer);
    case SharerType::twitter:
      return services::Cached<SharerTwitter>(Cache()._twitterSharer);
  }
  return services::ArgumentOutOfRange("sharerType", std::to_string(static_cast<int>(sharerType)));
}

}  // namespace Script::Platform::Share
