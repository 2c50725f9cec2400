// Adverts, push messages, permission facades and web views as the scripts call them, in a real
// script domain with the shell's delegate shapes and bindings.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Lookup.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/BindingTable.h"
#include "platform/script/ScriptDomain.h"
#include "platform/sdk/AppLovin.h"
#include "platform/sdk/Firebase.h"
#include "platform/sdk/FirebaseMessaging.h"
#include "platform/sdk/WebViewObject.h"
#include "script_host/bindings/RegistrationHelpers.h"
#include "services/ObjectServicesBindings.h"
#include "tests/services2/ObjectServicesFixture.h"
#include "tests/storage/TempFolder.h"

namespace {

using sdk::AppLovin;
using sdk::RewardedEvent;

// Calls the probe methods of a compiled script assembly by name and checks what the scripts saw of
// adverts, push messages, permissions and web views. The assembly is loaded first, then the
// delegate shapes and the bindings are registered, and only then can a test call in. SDK events
// reach the scripts either on an SDK thread or through the main-thread queue, so a test settles
// the SDK or runs frames before it reads the notes. The probe keeps adding to those notes during a
// test, so later expectations repeat the earlier entries.
class ObjectServicesScriptTest : public services2test::ObjectServicesFixture {
 protected:
  void SetUp() override {
    domain = script::ScriptDomain::Create();
    ASSERT_TRUE(domain);
    bytes = testing_support::ReadFile(SERVICES_PROBE_DLL);
    // The span points into the fixture's own string, which stays alive until after the domain is
    // disposed.
    ASSERT_TRUE(domain->LoadAssembly({"HotScript.dll", std::as_bytes(std::span(bytes)), {}}));
    Vexa::Helper::RegisterMethodDelegateHelper::HelperRegister(*domain);
    script::BindingTables::Run("ScriptBindings", *domain);
  }

  void TearDown() override {
    // Events still under way could call into the scripts from an SDK thread, so both SDKs are
    // drained while the domain exists.
    AppLovin::Settle();
    sdk::FirebaseMessaging::Settle();
    ObjectServicesFixture::TearDown();
    // SetUp can stop before the domain is created, and TearDown still runs then.
    if (domain) domain->Dispose();
  }

  script::InvokeResult Call(std::string_view method,
                            const std::vector<script::ScriptValue>& arguments = {}) {
    // A failed call is recorded but does not stop the test. Text() then yields "<failed>", while
    // reading a bool from such a result with std::get would throw.
    auto result = domain->Invoke("ServicesProbe.Calls", method, arguments);
    EXPECT_TRUE(result.Ok()) << method;
    return result;
  }
  std::u16string Text(std::string_view method,
                      const std::vector<script::ScriptValue>& arguments = {}) {
    auto result = Call(method, arguments);
    return result.Ok() ? std::get<std::u16string>(result.value) : u"<failed>";
  }

  // A script exception raised inside a callback has no caller here to return to, so the log is
  // searched for it at the end of a test.
  bool NoScriptFailures() const {
    for (const auto& entry : log.Entries()) {
      if (entry.type == engine::LogType::Exception) return false;
    }
    return true;
  }

  std::shared_ptr<script::ScriptDomain> domain;
  std::string bytes;
};

TEST_F(ObjectServicesScriptTest, AdvertActionsComeFromTheLatestRecordOnTheSdksThread) {
  Call("StartAds", {script::TextValue("sdk-key"), script::TextValue("unit-first")});
  AppLovin::Settle();
  EXPECT_EQ(AppLovin::Record().sdkKeys, std::vector<std::string>{"sdk-key"});
  // Starting with "unit-first" says nothing about this unit, which is ready only after its own
  // load.
  EXPECT_FALSE(std::get<bool>(Call("HasAdReady", {script::TextValue("unit-s")}).value));
  Call("LoadVideo", {script::TextValue("unit-s")});
  AppLovin::Settle();
  EXPECT_TRUE(std::get<bool>(Call("HasAdReady", {script::TextValue("unit-s")}).value));
  Call("PlayAdVideoData", {script::TextValue("unit-s")});
  AppLovin::Settle();
  // The load gives the first OnAdLoad. Playing gives the start, the reward and a second OnAdLoad,
  // as the next video is loaded after the show.
  EXPECT_EQ(Text("Noted"), u"OnAdLoad,OnAdVideoStartEvent,OnReward,OnAdLoad");

  // From here one delivered reward makes two notes. After DropCallBack the second delivery adds
  // none, so the list ends with "OnReward again".
  Call("RewardTwice");
  AppLovin::Deliver({RewardedEvent::ReceivedReward, "unit-s", 0, "coins", 1});
  AppLovin::Settle();
  Call("DropCallBack");
  AppLovin::Deliver({RewardedEvent::ReceivedReward, "unit-s", 0, "coins", 1});
  AppLovin::Settle();
  EXPECT_EQ(Text("Noted"),
            u"OnAdLoad,OnAdVideoStartEvent,OnReward,OnAdLoad,OnReward,OnReward again");
  EXPECT_EQ(Text("Threads"), u"other");

  Call("CloseVideo", {script::TextValue("unit-u")});
  EXPECT_TRUE(log.Contains("Rewarded ad dismissed"));
  // Closing "unit-u" logs the dismissal but requests no load for that unit.
  EXPECT_EQ(AppLovin::Record().loads.back(), "unit-s");
  // The probe catches this exception and returns its name, so the check for failures in the log
  // still holds.
  EXPECT_EQ(Text("NullRecord"), u"NullReferenceException");
  EXPECT_TRUE(NoScriptFailures());
}

TEST_F(ObjectServicesScriptTest, PushMessagesAndTokensReachTheScriptsOnTheMainThread) {
  Call("StartPush");
  sdk::Firebase::Settle();
  // The push service finishes its start in these frames, before the scripts begin to listen.
  RunFrames(3);
  Call("ListenToPush");
  // A message without content must arrive with six nulls. The next one has an empty body, which
  // has to stay an empty text and not become null, and its data keeps the order z, a.
  sdk::FirebaseMessaging::Send({});
  sdk::FirebaseMessaging::Send(
      {sdk::FirebaseNotification{"T", "", sdk::AndroidNotificationParams{"promo"}},
       "sender-1",
       "https://example.com/open?x=1",
       {{"z", "1"}, {"a", ""}}});
  sdk::FirebaseMessaging::IssueToken("fcm-registration-token-9");
  // The SDK's side is finished after this, yet no script has been called: delivery waits for the
  // next frame.
  sdk::FirebaseMessaging::Settle();
  EXPECT_EQ(Text("Threads"), u"none") << "queued until the main-thread queue runs";
  RunFrames(1);
  EXPECT_EQ(Text("Noted"),
            u"null|null|null|null|null|null,"
            u"'T'|''|'promo'|'sender-1'|'https://example.com/open?x=1'|{z=1;a=;},"
            u"token fcm-registration-token-9");

  Call("GetTokenBack");
  RunFrames(2);
  // Takes the text after the last comma, the newest note. The token asked for is number 0, not the
  // number 9 that was issued above.
  EXPECT_EQ(Text("Noted").substr(Text("Noted").rfind(u',') + 1),
            u"returned fcm-registration-token-0");
  Call("StopListening");
  sdk::FirebaseMessaging::Send({});
  sdk::FirebaseMessaging::IssueToken("fcm-registration-token-10");
  sdk::FirebaseMessaging::Settle();
  RunFrames(2);
  EXPECT_EQ(Text("Threads"), u"main");
  // The token issued after StopListening must not show up in the notes.
  EXPECT_EQ(Text("Noted").find(u"10"), std::u16string::npos);

  Call("Subscribe", {script::TextValue("news")});
  Call("Unsubscribe", {script::TextValue("news")});
  Call("DeleteToken");
  Call("GetToken");
  RunFrames(2);
  for (const char* line :
       {"Subscribed to news", "SubscribeAsync completed", "Unsubscribed from news",
        "UnsubscribeAsync completed", "DeleteTokenAsync completed"}) {
    EXPECT_TRUE(log.Contains(line)) << line;
  }
  EXPECT_TRUE(NoScriptFailures());
}

TEST_F(ObjectServicesScriptTest, PermissionFacadesAnswerFixedValuesOnAnyThread) {
  const std::u16string answers = u"False,False,False,False,False,-1,-1,-10000,-10000,-1,-1,0";
  EXPECT_EQ(Text("Permissions"), answers);
  // The same text from another thread shows that these calls do not depend on the main thread.
  EXPECT_EQ(Text("PermissionsOnAnotherThread"), answers);
  EXPECT_TRUE(NoScriptFailures());
}

TEST_F(ObjectServicesScriptTest, TheWebViewRoutineStartsWhenTheScriptsRunIt) {
  auto config = engine::SceneObject::Create("Pages")->AddComponent<WebViewConfig>();
  const script::ScriptValue wrapper = WebViewBindings::Wrap(*domain, *config);
  Call("InitConfig", {wrapper});
  ASSERT_TRUE(config->webView());
  Call("BeginLoad", {wrapper, script::TextValue("https://example.com/a b")});
  // BeginLoad only creates the routine. Its body runs on the first Step, which also finishes it,
  // since a remote page has nothing to copy.
  EXPECT_TRUE(config->webView()->loadedUrls().empty()) << "not run before its first step";
  EXPECT_FALSE(std::get<bool>(Call("Step").value)) << "a remote page ends in the first step";
  EXPECT_EQ(config->webView()->loadedUrls(), std::vector<std::string>{"https://example.com/a%20b"});
  RunFrames(3);
  // The view has loaded by now, and the call leaves none behind: one frame later no web view is
  // found.
  EXPECT_EQ(Text("Reached", {wrapper}), u"100,0");
  RunFrames(1);
  EXPECT_TRUE(engine::FindObjectsOfType<sdk::WebViewObject>().empty());

  engine::Destroy(config->gameObject());
  RunFrames(1);
  // The script side still holds the wrapper after its component is gone. Using it must neither
  // create a view nor raise an exception.
  Call("InitConfig", {wrapper});
  EXPECT_TRUE(engine::FindObjectsOfType<sdk::WebViewObject>().empty())
      << "a wrapper of a destroyed component does nothing";
  EXPECT_TRUE(NoScriptFailures());
}

TEST_F(ObjectServicesScriptTest, TheLoginRedirectReachesTheScriptsReceiverOnTheMainThread) {
  const std::string redirect =
      "https://cb.example/return?oauth_token=T0K3N&oauth_verifier=V3R1F13R";
  sdk::WebViewObject::Script().pages["https://login.example/authorize"] = {{redirect}, "", 200};
  auto login = engine::SceneObject::Create("Login")->AddComponent<HotScript::WebViewWithTwitter>();
  const script::ScriptValue wrapper = WebViewBindings::Wrap(*domain, *login);
  Call("InitLogin", {wrapper, script::TextValue("https://cb.example/return")});
  Call("LoadLogin", {wrapper, script::TextValue("https://login.example/authorize")});
  RunFrames(4);
  // The scripts receive the redirect with its query intact, because the login needs both values
  // from it.
  EXPECT_EQ(Text("Noted"),
            u"parsed https://cb.example/return?oauth_token=T0K3N&oauth_verifier=V3R1F13R");
  EXPECT_EQ(Text("Threads"), u"main");
  EXPECT_EQ(std::get<int32_t>(Call("LoginProgressAfterClose", {wrapper}).value), 0);
  EXPECT_TRUE(NoScriptFailures());
}

}  // namespace
