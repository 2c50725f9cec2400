// The platform services through the scripts: a real script domain, set up by the script host's own
// sequence, calls the families as the game does, and the stand-ins' answers come back as records
// built in the scripts. After each test the log is scanned for the stand-ins' tokens, receipts and
// identities: none may appear.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/Loom.h"
#include "framework/SingletonComponent.h"
#include "platform/device/Application.h"
#include "platform/device/TextEncoding.h"
#include "platform/script/ScriptDomain.h"
#include "platform/sdk/Adjust.h"
#include "platform/sdk/AppleSignIn.h"
#include "platform/sdk/AppsFlyer.h"
#include "platform/sdk/Firebase.h"
#include "platform/sdk/Social.h"
#include "platform/sdk/Store.h"
#include "script_host/ILManager.h"
#include "services/MainThreadAnswers.h"
#include "services/SdkController.h"
#include "services/analytic/Analyzers.h"
#include "tests/framework/Eventually.h"
#include "tests/services/StandInSecrets.h"
#include "tests/storage/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using frameworktest::Eventually;

// Runs the login, store, share and analytics services from a script assembly, with the script
// host's own set-up, and compares the journal the scripts write with exact expected text. Most
// answers pass through the main-thread queue and appear only after frames have run; Apple logins
// report from a polling thread instead, so those tests wait for the SDK's count. Reading the
// journal empties it, which means each expectation covers only what happened since the last read.
// The SDK records show, from the other side, which requests really went out.
class ServicesScriptTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    // The answer route and the queue are set up before any script can call a service.
    services::AnswerThroughMainThreadQueue();
    Vexa::Core::Loom::Init();
    domain = script::ScriptDomain::Create();
    ASSERT_TRUE(domain);
    bytes = testing_support::ReadFile(SERVICE_PROBE_DLL);
    ASSERT_TRUE(domain->LoadAssembly({"HotScript.dll", std::as_bytes(std::span(bytes)), {}}));
    // Takes the domain only after the assembly is loaded into it.
    ILManager::Instance()->InitializeInterpreter(domain);
  }

  void TearDown() override {
    // Runs after each test, so whatever a test makes the services log is searched for tokens and
    // receipts as well.
    servicestest::ExpectNoSecretLogged(log);
    if (domain) domain->Dispose();
  }

  // The text a probe method returns; "<failed>" when the call did not return normally.
  std::string Call(std::string_view method,
                   const std::vector<script::ScriptValue>& arguments = {}) {
    // A failed call comes back as "<failed>" and one without a text result as an empty string, so
    // a comparison shows which of the two happened.
    auto result = domain->Invoke("ServiceProbe.Calls", method, arguments);
    if (!result.Ok()) return "<failed>";
    if (auto* text = std::get_if<std::u16string>(&result.value)) return engine::Utf16ToUtf8(*text);
    return "";
  }

  // The journal's lines since the last read.
  std::string Journal() { return Call("Journal"); }

  // Three frames give queued answers, and the requests that follow from them, time to get through.
  void RunFrames() { engine.RunFrames(3); }

  // Only the platform is set; the other settings return to their defaults.
  static void UsePlatform(engine::RuntimePlatform platform) {
    engine::DeviceSettings device;
    device.platform = platform;
    engine::Application::Configure(device);
  }

  std::shared_ptr<script::ScriptDomain> domain;
  std::string bytes;
};

TEST_F(ServicesScriptTest, FactoriesRefuseUnservedKeysNamingTheirParameterAndValue) {
  // Each entry pairs the name of the parameter with the refused value, so "loginType=-1" shows
  // that a negative key is reported as it was given.
  EXPECT_EQ(Call("FactoryAnswers"),
            "packageId=kovintrelhuawei,packageId=kovintrelhuawei,packageId=kovintrelAndroid,"
            "loginType=twitter,loginType=-1,sharerType=3,analyzerType=4");
  EXPECT_EQ(Call("FactoryChoices"),
            "True,True,True,True,True,True,True,True,True,True,True,True,True,True");
}

TEST_F(ServicesScriptTest, APurchaseBeforeTheStoreIsReadyFailsAtOnceAndStartsANewSetUp) {
  Call("PayBeforeInit");
  // Read before any frame runs, so the failure must have been reported within the call itself.
  EXPECT_EQ(
      Journal(),
      "pay -1|==========IAP pay failed error = not init==========|null|null|null|null|null\n");
  RunFrames();
  ASSERT_EQ(sdk::Store::Record().initializations.size(), 1u);
  // The set-up started by the failed payment knows no products, so its list is empty.
  EXPECT_TRUE(sdk::Store::Record().initializations[0].empty());
  EXPECT_EQ(Journal(), "") << "the set-up reports nothing, and the pay callback is not used";
}

TEST_F(ServicesScriptTest, ProductListsCrossWithTheirTypes) {
  // The list is recorded even when the set-up fails, so this test needs no working store.
  sdk::Store::Script().initialize = sdk::Answer::Fail;
  Call("InitProducts");
  RunFrames();
  const auto store = sdk::Store::Record();
  ASSERT_EQ(store.initializations.size(), 1u);
  const auto& products = store.initializations[0];
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(products[0].id, "gem_1");
  // The quotation mark inside the id shows that the text crosses unchanged.
  EXPECT_EQ(products[1].id, "gem_\"2");
  EXPECT_EQ(products[1].type, sdk::ProductType::Consumable);
  EXPECT_EQ(products[2].id, "vip_month");
  EXPECT_EQ(products[2].type, sdk::ProductType::Subscription);
}

TEST_F(ServicesScriptTest, ReceiptsReachTheScriptsForBothChannels) {
  Call("InitProducts");
  RunFrames();
  Call("Buy", {script::TextValue("gem_1")});
  RunFrames();
  // For this channel the code is 0 and the last two fields carry the receipt and its signature,
  // while the field before them is null.
  EXPECT_EQ(Journal(),
            "pay 0|null|GPA.1|gem_1|null|"
            R"({"orderId":"GPA.1","productId":"gem_1","purchaseToken":"purchase-token-0"})"
            "|signature-0\n");

  // A receipt without a payload turns the purchase into a failure, but the answer still names the
  // order and the product.
  sdk::Store::Script().receipt = R"({"Store":"GooglePlay","TransactionID":"GPA.2"})";
  Call("Buy", {script::TextValue("gem_1")});
  RunFrames();
  EXPECT_EQ(Journal(),
            "pay -1|==========IAP pay failed error = receipt without payload==========|GPA.2|"
            "gem_1|null|null|null\n");
  // Returns to receipts made by the store, since the next purchase needs a complete one.
  sdk::Store::Script().receipt.reset();

  // The channel is chosen by the platform at the time of purchase: the code becomes 1, the whole
  // receipt moves to the fifth field and the last two are null. The order is GPA.3 because the
  // failed purchase used up a number.
  UsePlatform(engine::RuntimePlatform::IPhonePlayer);
  Call("Buy", {script::TextValue("gem_1")});
  RunFrames();
  EXPECT_EQ(
      Journal(),
      "pay 1|null|GPA.3|gem_1|"
      R"({"Payload":"MIIT-apple-receipt-GPA.3","Store":"AppleAppStore","TransactionID":"GPA.3"})"
      "|null|null\n");

  // The first number equals the code journalled for that order, 1 for GPA.3 and 0 for GPA.1. The
  // total drops from 3 to 2 once an entry is taken, and taking the same entry again finds nothing.
  EXPECT_EQ(Call("TakeKept", {script::TextValue("GPA.3")}), "1 of 3");
  EXPECT_EQ(Call("TakeKept", {script::TextValue("GPA.1")}), "0 of 2");
  EXPECT_EQ(Call("TakeKept", {script::TextValue("GPA.1")}), "absent");
}

TEST_F(ServicesScriptTest, StoreFailuresReachTheScriptsWithTheirCodes) {
  Call("InitProducts");
  RunFrames();
  // A cancelled purchase has a code of its own, -101, and names neither order nor product, unlike
  // the failure over a receipt.
  sdk::Store::Script().purchase = sdk::Answer::Cancel;
  Call("Buy", {script::TextValue("gem_1")});
  RunFrames();
  EXPECT_EQ(Journal(),
            "pay -101|==========IAP pay failed error = 用户取消交易==========|null|null|null|null|"
            "null\n");
}

TEST_F(ServicesScriptTest, FacebookLoginsAnswerLaterOrAtOnceWhenSignedIn) {
  Call("LoginWith", {int32_t{1}});
  EXPECT_EQ(Journal(), "") << "the first login waits for the social SDK";
  RunFrames();
  EXPECT_EQ(Journal(), "login#1 facebook|0|null|10001|EAAB-social-token|0|null|null|main=True\n");

  // No frame runs between this call and the journal check. The signed-in user is reported at once,
  // and the SDK's login count stays at 1.
  Call("LoginWith", {int32_t{1}});
  EXPECT_EQ(Journal(), "login#2 facebook|0|null|10001|EAAB-social-token|0|null|null|main=True\n")
      << "signed in: the callback runs before Authorize returns";
  EXPECT_EQ(sdk::Social::Record().logins.size(), 1u);

  // Logs the user out, so that the next logins go to the SDK again instead of being answered from
  // the earlier one.
  Call("CancelLogin", {int32_t{1}});
  EXPECT_EQ(sdk::Social::Record().logouts, 1);
  sdk::Social::Script().login = sdk::Answer::Fail;
  // Both logins are pending together and share one callback slot. The fourth replaces the third,
  // so login#4 is reported twice and login#3 not at all.
  Call("LoginWith", {int32_t{1}});
  Call("LoginWith", {int32_t{1}});
  RunFrames();
  EXPECT_EQ(Journal(),
            "login#4 facebook|-1|Facebook login failed|null|null|0|null|null|main=True\n"
            "login#4 facebook|-1|Facebook login failed|null|null|0|null|null|main=True\n")
      << "both finish steps report to the latest callback";

  EXPECT_EQ(Call("KeptCallbacks", {int32_t{1}, int32_t{1}}), "True,False");

  Call("PassOn");
  EXPECT_EQ(Journal(), "passed guest|0|guest-1|\n");
}

TEST_F(ServicesScriptTest, AppleLoginsReportOffTheMainThreadFromOnePollingThread) {
  // Holding the answers keeps all three logins open at once, which shows whether their callbacks
  // get mixed up.
  sdk::AppleSignIn::Script().login = sdk::Answer::Hold;
  Call("LoginThatThrows");
  Call("LoginWith", {int32_t{2}});
  Call("LoginWith", {int32_t{2}});
  sdk::AppleSignIn::ReleaseHeld();
  // No frames are run here, since the answers come from the polling thread. The count of 3
  // includes the login whose callback throws, though only the other two write to the journal.
  ASSERT_TRUE(Eventually([] { return sdk::AppleSignIn::Record().handled == 3; }));
  EXPECT_EQ(Journal(),
            "login#1 apple|0|null|001234.apple-user|YXBwbGUtaWRlbnRpdHktdG9rZW4=|0|null|null|"
            "main=False\n"
            "login#2 apple|0|null|001234.apple-user|YXBwbGUtaWRlbnRpdHktdG9rZW4=|0|null|null|"
            "main=False\n")
      << "each login reports to its own callback";
  // The exception must not end the polling thread, or the two later logins would go unanswered.
  EXPECT_TRUE(log.Contains("handler broke")) << "the throwing callback is logged";

  sdk::AppleSignIn::Script().login = sdk::Answer::Cancel;
  Call("LoginWith", {int32_t{2}});
  ASSERT_TRUE(Eventually([] { return sdk::AppleSignIn::Record().handled == 4; }));
  EXPECT_EQ(Journal(),
            "login#3 apple|-1|IOS login failed Canceled|null|null|0|null|null|main=False\n");

  EXPECT_EQ(Call("KeptCallbacks", {int32_t{2}, int32_t{2}}), "False,False")
      << "each Apple login keeps its own callback";

  const auto apple = sdk::AppleSignIn::Record();
  // Four logins share one manager and one updating thread; neither is created anew for each login.
  EXPECT_EQ(apple.managers, 1);
  EXPECT_EQ(apple.updateThreads.size(), 1u);
  ASSERT_EQ(apple.logins.size(), 4u);
  EXPECT_EQ(apple.logins[0].options,
            sdk::LoginOptions::IncludeEmail | sdk::LoginOptions::IncludeFullName);
}

TEST_F(ServicesScriptTest, ALoginThePlatformRefusesRaisesInTheScripts) {
  sdk::AppleSignIn::Script().supported = false;
  // The refusal is raised within the call, and the probe catches it and returns its message.
  EXPECT_EQ(Call("LoginRefused"), "not supported");
}

TEST_F(ServicesScriptTest, AnAppleResultAfterTheDomainIsDisposedIsDropped) {
  sdk::AppleSignIn::Script().login = sdk::Answer::Hold;
  Call("LoginWith", {int32_t{2}});
  // The answer is released only after the scripts are gone, so the callback has nothing left to
  // call. TearDown disposes the same domain a second time.
  domain->Dispose();
  sdk::AppleSignIn::ReleaseHeld();
  ASSERT_TRUE(Eventually([] { return sdk::AppleSignIn::Record().handled == 1; }));
  // The late result has to be dropped quietly, without an error or exception in the log.
  for (const auto& entry : log.Entries()) {
    EXPECT_NE(entry.type, engine::LogType::Exception) << entry.message;
    EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
  }
}

TEST_F(ServicesScriptTest, SharesReportTheirOutcome) {
  // Creates the controller and gives it frames before the first share is requested.
  SingletonComponent<SdkController>::Instance();
  RunFrames();
  Call("ShareLink", {int32_t{1}, script::TextValue("https://zor.example/p/1")});
  Call("ShareLink", {int32_t{1}, script::TextValue("not a link")});
  // Set after the first share was requested, which still ends with 0: each share takes the answer
  // in force when it is made.
  sdk::Social::Script().share = sdk::Answer::Cancel;
  Call("ShareLink", {int32_t{1}, script::TextValue("https://zor.example/p/2")});
  Call("ShareLink", {int32_t{2}, script::TextValue("https://zor.example/p/3")});
  RunFrames();
  // The refusal stands first although it was the second call, because it is reported at once while
  // the other answers wait for frames.
  EXPECT_EQ(Journal(), "share refused\nshare 0\nshare -1\n")
      << "a post id is a success; the twitter sharer never calls back";
  EXPECT_EQ(Call("KeptCallbacks", {int32_t{3}, int32_t{1}}), "False,True");
  // The refused link and the twitter share do not reach this SDK, which leaves two recorded
  // shares.
  ASSERT_EQ(sdk::Social::Record().shares.size(), 2u);
  EXPECT_EQ(sdk::Social::Record().shares[0].url, "https://zor.example/p/1");
}

TEST_F(ServicesScriptTest, EventsCarryTheirNamesAndParametersExactly) {
  // Keeps Firebase's dependency check open, so the first event meets an SDK that is not ready.
  sdk::Firebase::Script().check = sdk::Answer::Hold;
  Call("NormalEvents", {script::TextValue("open")});
  EXPECT_TRUE(log.Contains("FireBase Initialize fail")) << "before the dependency check";
  EXPECT_TRUE(sdk::Firebase::LoggedEvents().empty());

  sdk::Firebase::ReleaseHeld();  // the check of the SdkController made on demand
  sdk::Firebase::Settle();
  Call("NormalEvents", {script::TextValue("ab12cd")});
  const auto firebase = sdk::Firebase::LoggedEvents();
  // The event "open" was dropped and not kept for later, so only the second event is here. The
  // other two services took both.
  ASSERT_EQ(firebase.size(), 1u);
  EXPECT_EQ(firebase[0].name, "ab12cd");
  EXPECT_EQ(firebase[0].parameter, "event");
  EXPECT_EQ(firebase[0].value, 1.0);

  const auto appsflyer = sdk::AppsFlyer::SentEvents();
  ASSERT_EQ(appsflyer.size(), 2u);
  EXPECT_EQ(appsflyer[0].name, "open");
  EXPECT_EQ(appsflyer[0].values, (decltype(appsflyer[0].values){{"event", "1"}}));

  const auto adjust = sdk::Adjust::TrackedEvents();
  ASSERT_EQ(adjust.size(), 2u);
  EXPECT_EQ(adjust[1].eventToken, "ab12cd");
  EXPECT_FALSE(adjust[1].revenue);
  EXPECT_TRUE(log.Contains("AnalyzerAdjust SendNormalEvent : ab12cd"));
}

TEST_F(ServicesScriptTest, PurchaseReportsReadThePriceTheSameUnderADecimalComma) {
  // The probe catches two exceptions and returns what they were: one for a price that is no
  // number, one for a report that is not implemented.
  EXPECT_EQ(Call("PayEvents"), "format,not implemented");
  const auto appsflyer = sdk::AppsFlyer::SentEvents();
  ASSERT_EQ(appsflyer.size(), 1u);
  EXPECT_EQ(appsflyer[0].name, "af_purchase");
  // The revenue keeps its decimal point even though the scripts run with a decimal comma.
  EXPECT_EQ(appsflyer[0].values,
            (decltype(appsflyer[0].values){
                {"af_currency", "USD"}, {"af_revenue", "4.99"}, {"af_quantity", "1"}}));
  const auto adjust = sdk::Adjust::TrackedEvents();
  ASSERT_EQ(adjust.size(), 2u) << "the price that is no number tracks nothing";
  EXPECT_EQ(adjust[0].eventToken, Script::Platform::Analytic::AnalyzerAdjust::kPurchaseEventToken);
  // The price passes through single precision: the nearest float to 4.99, widened to double, is
  // 4.989999771118164, so comparing with 4.99 would fail.
  EXPECT_EQ(adjust[0].revenue, 4.989999771118164);
  EXPECT_EQ(adjust[0].currency, "USD");
  EXPECT_EQ(adjust[1].eventToken, "k3y9ab");
  EXPECT_EQ(adjust[1].revenue, 1.0);
  EXPECT_TRUE(log.Contains("AnalyzerAdjust SentAdJustPayevent : k3y9ab----USD-----1"));
}

}  // namespace
