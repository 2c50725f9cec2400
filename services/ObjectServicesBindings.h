#pragma once
// The adverts, push messages, permission facades and web views as the scripts reach them
// (facade/ApplovinAds.cs, FirebaseMessageManager.cs, PermissionManagers.cs, WebViews.cs).
//
// Scripts create adverts and push managers as objects: each is a native object of the shell
// context named by a handle; an unknown handle does nothing. The advert's request record stays a
// script object: the facade hands over its unit and a raiser that reads the record's CallBack when
// the SDK's event arrives. A push message crosses as a delivery id whose fields the facade reads
// inside the script action. The web views cross as the instance id of their scene object.

#include <cstdint>
#include <string>

#include "platform/script/ScriptCallback.h"
#include "platform/script/ScriptDomain.h"
#include "platform/script/ScriptValue.h"
#include "services/webview/WebViewConfig.h"
#include "services/webview/WebViewWithTwitter.h"

class ApplovinAdsBindings {
 public:
  static int64_t Create(std::string sdkKey, std::string firstAd, std::string userId);
  // `raise` takes the CallBack field's index, in declaration order.
  static bool HasAdReady(int64_t ads, std::string unit, script::ScriptCallback raise);
  static void LoadVideo(int64_t ads, std::string unit, script::ScriptCallback raise);
  static void PlayAdVideoData(int64_t ads, std::string unit, script::ScriptCallback raise);
  static void ShowAdVideoData(int64_t ads, std::string unit, script::ScriptCallback raise);
  static void CloseVideo(int64_t ads, std::string adUnitIdentifier);
};

class FirebaseMessageManagerBindings {
 public:
  static int64_t Create();
  // `deliver` takes a delivery id, readable with the Message* members while it runs.
  static void SetOnMessageReceiveAction(int64_t manager, script::ScriptCallback deliver);
  // `deliver` takes the token.
  static void SetOnTokenReceivedAction(int64_t manager, script::ScriptCallback deliver);
  static void FirebaseSubscribeAsync(int64_t manager, std::string subject);
  static void UnFirebaseSubscribeAsync(int64_t manager, std::string subject);
  static void FirebaseGetTokenAsync(int64_t manager);
  static void FirebaseGetTokenAsyncReturnToken(int64_t manager, script::ScriptCallback deliver);
  static void FirebaseDeleteTokenAsync(int64_t manager);

  // Field 0 Title, 1 Body, 2 ChannelId, 3 From, 4 Link of the message being delivered.
  static bool MessageHas(int64_t delivery, int32_t field);
  static std::string MessageField(int64_t delivery, int32_t field);
  // -1 when the message has no data map.
  static int32_t MessageDataCount(int64_t delivery);
  static std::string MessageDataKey(int64_t delivery, int32_t index);
  static std::string MessageDataValue(int64_t delivery, int32_t index);
};

class WebViewBindings {
 public:
  static constexpr const char* kConfigType = "WebViewConfig";
  static constexpr const char* kTwitterType = "HotScript.WebViewWithTwitter";

  // The script wrappers of the components; null when the facade does not make one.
  static script::ScriptValue Wrap(const script::ScriptDomain& domain, const WebViewConfig& config);
  static script::ScriptValue Wrap(const script::ScriptDomain& domain,
                                  const HotScript::WebViewWithTwitter& login);

  static void InitConfig(int64_t id);
  // Starts the page-loading routine on the component; its id, 0 without the component.
  static int64_t StartLoadUrl(int64_t id, std::string headWebUrl);
  static bool IsLoading(int64_t routine);
  static void ConfigReload(int64_t id);
  static void ConfigClose(int64_t id);
  static int32_t ConfigProgress(int64_t id);

  static void Init(int64_t id, std::string callbackURL, script::ScriptCallback parseCallbackUrl);
  static void LoadUrl(int64_t id, std::string url);
  static void Reload(int64_t id);
  static void Close(int64_t id);
  static int32_t GetProgress(int64_t id);
};
