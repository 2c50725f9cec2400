/*
 * Logs in through the social SDK and reports the outcome to the latest callback. An existing
 * session is reported at once, inside Authorize; otherwise the SDK's completion leads to the same
 * OnAuthorizeFinished.
 */
#include "services/authorize/AuthorFacebook.h"

#include "platform/sdk/Social.h"

namespace Script::Platform::Authorize {

base::Outcome<void> AuthorFacebook::Authorize(LoginCallback latest) {
  // Stored first, because OnAuthorizeFinished reads the member and may run before this call
  // returns.
  callback = std::move(latest);
  if (sdk::Social::IsLoggedIn()) {
    OnAuthorizeFinished();
    return {};
  }
  sdk::Social::LogInWithReadPermissions({"public_profile", "email"},
                                        [this] { OnAuthorizeFinished(); });
  return {};
}

void AuthorFacebook::CancelAuthorize() {
  sdk::Social::LogOut();
}

void AuthorFacebook::OnAuthorizeFinished() {
  const bool loggedIn = sdk::Social::IsLoggedIn();
  if (!callback) return;
  AuthorizedData data;
  if (loggedIn) {
    const sdk::AccessToken token = sdk::Social::CurrentAccessToken();
    data.userId = token.userId;
    data.token = token.tokenString;
  } else {
    data.code = -1;
    data.error = "Facebook login failed";
  }
  callback(LoginType::facebook, data);
}

}  // namespace Script::Platform::Authorize
