#pragma once
// In-process stand-in of the social-network SDK: initialisation with its hide-game callback,
// activation reports, login with read permissions and the access token, log-out, and the
// share-link dialogue. Completions come on the main thread (see Delivery.h), as the SDK's do.

#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/Delivery.h"

namespace sdk {

struct AccessToken {
  std::string userId;
  std::string tokenString;
};

struct ShareResult {
  bool cancelled = false;
  std::string error;
  std::string postId;
};

enum class ShareDialogMode { Automatic, Native, Web };

struct SocialScript {
  Answer initialize = Answer::Succeed;
  Answer login = Answer::Succeed;
  Answer share = Answer::Succeed;
  AccessToken token{"10001", "EAAB-social-token"};
};

struct SharedLink {
  std::string url;
  std::string title;
  std::string description;
  std::string photoUrl;
};

struct SocialRecord {
  int initializations = 0;
  int activations = 0;
  std::vector<std::vector<std::string>> logins;  // the permissions asked for
  int logouts = 0;
  std::vector<ShareDialogMode> dialogModes;
  std::vector<SharedLink> shares;
};

class Social {
 public:
  static bool IsInitialized();
  static void Init(std::function<void()> onInit, std::function<void(bool isGameShown)> onHideGame);
  static void ActivateApp();
  static bool IsLoggedIn();
  static AccessToken CurrentAccessToken();
  static void LogInWithReadPermissions(std::vector<std::string> permissions,
                                       std::function<void()> completion);
  static void LogOut();
  static void SetShareDialogMode(ShareDialogMode mode);
  static void ShareLink(SharedLink link, std::function<void(const ShareResult&)> completion);

  // The SDK's own screens cover the game (false) or leave it (true).
  static void HideGame(bool isGameShown);

  static SocialScript& Script();
  static SocialRecord Record();
  static void ReleaseHeld();  // a held request answers as a success
};

}  // namespace sdk
