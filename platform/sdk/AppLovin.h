#pragma once
// In-process stand-in of the rewarded-ads mediation SDK. Its end of initialisation and every
// rewarded-advert event are delivered on the SDK's own thread, later than the request that causes
// them; only the event entry point (ForwardEvent) raises its event on the caller's thread, inside
// the call. Tests set how loads and shows answer and read what the SDK was asked.

#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/Delivery.h"

namespace sdk {

enum class RewardedEvent {
  Loaded,
  LoadFailed,
  DisplayFailed,
  Displayed,
  Clicked,
  Hidden,
  ReceivedReward,
  RevenuePaid,
};

// The SDK's error codes; ErrorCodeName gives the decimal number of a code it has no name for.
enum class MaxErrorCode {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  NoNetwork = -1009,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
};
std::string ErrorCodeName(int code);

struct RewardedAdEvent {
  RewardedEvent kind = RewardedEvent::Loaded;
  std::string adUnitId;
  int errorCode = 0;  // failures
  std::string rewardLabel;
  int rewardAmount = 0;
};

using RewardedHandler = std::function<void(const RewardedAdEvent&)>;

struct AppLovinScript {
  bool initializes = true;  // false: the end of initialisation is never reported
  // Succeed: loaded (the unit becomes ready); Fail: load failed with `loadError`; Hold: no answer;
  // Delay: loaded after the answer delay. A load of a unit that is loading is answered once.
  Answer load = Answer::Succeed;
  int loadError = static_cast<int>(MaxErrorCode::NoFill);
  // Succeed: displayed, reward received, revenue paid, hidden; Fail: display failed with
  // `displayError`. A show of a unit that is not ready fails with FullscreenAdNotReady.
  Answer show = Answer::Succeed;
  int displayError = static_cast<int>(MaxErrorCode::FullscreenAdAlreadyShowing);
};

struct AdShow {
  std::string adUnitId;
  std::string placement;
  std::string customData;
};

struct AppLovinRecord {
  std::vector<std::string> sdkKeys;
  std::vector<bool> verboseLogging;
  std::vector<std::vector<std::string>> initializations;  // the unit ids given
  std::vector<RewardedEvent> subscriptions;               // in subscription order
  std::vector<std::string> loads;
  std::vector<std::string> readyTests;
  std::vector<AdShow> shows;
  std::vector<std::string> forwardedEvents;  // JSON texts given to the entry point
};

class AppLovin {
 public:
  static void SetSdkKey(const std::string& key);
  static void SetVerboseLogging(bool enabled);
  static void InitializeSdk(const std::vector<std::string>& adUnitIds);
  static void OnSdkInitialized(std::function<void()> handler);
  static void OnRewardedAdEvent(RewardedEvent kind, RewardedHandler handler);

  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                             const std::string& customData);
  // The entry point through which the SDK's native side hands the app its events: one JSON object
  // with "name" (e.g. "OnRewardedAdHiddenEvent") and "adUnitId". Unknown or malformed texts are
  // logged and dropped.
  static void ForwardEvent(const std::string& json);

  // Tests: the answers (read when a request is made), the record, an event of the test's choice
  // delivered on the SDK's thread, and a wait until every delivery so far has run.
  static AppLovinScript Script();
  static void SetScript(const AppLovinScript& script);
  static AppLovinRecord Record();
  static void Deliver(RewardedAdEvent event, double seconds = 0);
  static void ReleaseHeld();
  static void Settle();
};

}  // namespace sdk
