// The version check: the request, the reading of the reply, the ban screen with its copy area, the
// forced-update panel and its store button, the log switch, the editor road.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/App.h"
#include "platform/device/Debug.h"
#include "platform/device/TextEncoding.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/PointerEvents.h"
#include "tests/support/LauncherFixture.h"

namespace launchertest {
namespace {

using nlohmann::json;

// These lines are logged when the app versions and the resource versions are compared, so their
// absence proves that a road ended before that step.
constexpr const char* kForceUpdateLog = "检查强制更新 mRemoteAppVersion = ";
constexpr const char* kHotUpdateLog = "检查热更新 mRemoteResVersion = ";

// On the first line the pieces stand in reverse reading order: read from right to left, the
// sentence begins with the last piece. Each Arabic piece is shaped separately so that the Latin
// "DeviceID" between them keeps its letter order.
std::u16string BanNotice() {
  return Shaped("في الزاوية اليسرى السفلية") + u" DeviceID " + Shaped("تم قفل الجهاز، انقر فوق") +
         u"\n" + Shaped("لنسخ والاتصال بخدمة العملاء") + u" " + Shaped("عبر سناب شات") + u" " +
         Shaped(": zor_tarsel");
}

// Built like the first line of the ban notice, with the start of the sentence as the last piece.
std::u16string CopyConfirmation() {
  return Shaped("بنجاح") + u" DeviceID " + Shaped("تم نسخ");
}

// The id is passed as JSON rather than as a string, so a test can also send null for it. The rest
// of the reply is good, which leaves the ban as the one reason to stop.
json BanData(const std::string& cdn_base, json ban_device_id) {
  json data = GoodReplyData(cdn_base);
  data["extendedData"] = {{"isBan", true}, {"banDeviceId", std::move(ban_device_id)}};
  return data;
}

class VersionCheckTest : public LauncherFixture {
 protected:
  void Reply(const std::string& text) { server.SetVersionReplies({{200, text}}); }

  // Looks for errors about the reply alone; errors from other parts of the launcher do not count.
  bool LoggedReplyError() const {
    for (const engine::LogEntry& entry : log.Entries()) {
      if (entry.type == engine::LogType::Error && entry.message.starts_with("version reply"))
        return true;
    }
    return false;
  }

  // Looked up as a child of Canvas because tests ask for it while it is inactive too. The scene
  // must exist, as the pointers are used unchecked.
  engine::SceneObject& Reporter() {
    return *engine::SceneObject::Find("Canvas")->transform()->Find("Reporter")->gameObject();
  }

  void ClickCopyArea() {
    uikit::ExecutePointerEvent(*view().copyDeviceIDAreaEventTrigger->gameObject(),
                               uikit::PointerEventType::Click);
  }
};

// One reply and where the road goes with it (device run, app version 1.4.0, local resources 3);
// the reading of each member is VersionReplyTest's.
struct ReplyCase {
  std::string name;
  // The reply's text; "$CDN" stands for the test server's base URL.
  std::string reply;
  // The state in which AwaitRoadEnd() must find the launcher.
  LauncherState end;
  // "1.0.0" is what the launcher holds when the reply gives no usable version.
  std::string remoteAppVersion;
  // Without a usable CDN URL this equals the local version, 3, so no update follows. After a ban
  // it stays 0, because the resource version is not taken over.
  int remoteResVersion;
  std::string error;  // a logged error that the reply must cause; empty: none about the reply
};

void PrintTo(const ReplyCase& c, std::ostream* out) {
  *out << c.name;
}

class VersionReplyTest : public VersionCheckTest,
                         public ::testing::WithParamInterface<ReplyCase> {};

std::string Expand(std::string text, const std::string& cdn) {
  // The search restarts at the beginning after each replacement, so it ends only if `cdn` does not
  // itself contain "$CDN".
  for (size_t at = text.find("$CDN"); at != std::string::npos; at = text.find("$CDN"))
    text.replace(at, 4, cdn);
  return text;
}

TEST_P(VersionReplyTest, DecidesTheRoad) {
  const ReplyCase& c = GetParam();
  Reply(Expand(c.reply, server.base()));
  StartLauncher();
  // A reply that cannot be read is a failed request: the road waits on the network-error panel.
  bool failed = c.end == LauncherState::CheckingVersion;
  ASSERT_TRUE(failed ? RunUntil([&] { return NetworkErrorShown(); }) : AwaitRoadEnd());

  EXPECT_EQ(launcher().state(), c.end);
  if (c.error.empty()) {
    EXPECT_FALSE(LoggedReplyError());
  } else {
    EXPECT_TRUE(LoggedError(c.error)) << c.error;
  }
  EXPECT_EQ(NetworkErrorShown(), failed);

  bool compared = c.end != LauncherState::Banned && !failed;
  EXPECT_EQ(log.Count(kForceUpdateLog + c.remoteAppVersion + " mLocalAppVersion = 1.4.0"),
            compared ? 1u : 0u);
  bool forced = c.end == LauncherState::ForceUpdate;
  EXPECT_EQ(view().mNewVersion->activeSelf(), forced);
  EXPECT_EQ(view().mSlider->gameObject()->activeSelf(), !forced);
  bool resource_check = compared && !forced;
  EXPECT_EQ(log.Count(kHotUpdateLog + std::to_string(c.remoteResVersion) + " mLocalResVersion = 3"),
            resource_check ? 1u : 0u);
  EXPECT_EQ(view().deviceIDText->gameObject()->activeSelf(), c.end == LauncherState::Banned);
}

// The bare members without outer braces, so that Data() can wrap them and With() can swap one.
// Version and resource number equal the local ones, so an unchanged reply leads to the script
// load.
const std::string kGood =
    R"("version":"1.4.0","appUpdateUrl":null,"redirectUrl":"http://game.test","resourceCdnUrl":"$CDN/cdn/res.3","enableCollectLog":null)";

// Both arguments are raw JSON text, not values to be quoted. The default sends "extendedData" as
// null, which is accepted without an error.
std::string Data(const std::string& members, const std::string& extended = "null") {
  return R"({"data":{)" + members + R"(,"extendedData":)" + extended + "}}";
}

// Swaps one member of kGood: With("version", "140") turns "version":"1.4.0" into "version":140.
// `value` is raw JSON, so a string needs its own quotes. The member must exist in kGood, or
// replace() throws.
std::string With(const std::string& member, const std::string& value) {
  std::string members = kGood;
  size_t at = members.find("\"" + member + "\":");
  // A member ends at the next comma followed by a quote, which works because no value in kGood
  // contains that pair. The last member has none after it and runs to the end of the text.
  size_t end = members.find(",\"", at + 1);
  members.replace(at, (end == std::string::npos ? members.size() : end) - at,
                  "\"" + member + "\":" + value);
  return Data(members);
}

using S = LauncherState;

INSTANTIATE_TEST_SUITE_P(
    Replies, VersionReplyTest,
    ::testing::Values(
        ReplyCase{"EqualVersion", Data(kGood), S::LoadingScripts, "1.4.0", 3, ""},
        ReplyCase{"ShorterVersion", With("version", R"("1.4")"), S::ForceUpdate, "1.4", 3, ""},
        ReplyCase{"LowerVersion", With("version", R"("1.3.9")"), S::ForceUpdate, "1.3.9", 3, ""},
        // A reply that names no version demands no app update.
        ReplyCase{"DataNull", R"({"data":null})", S::LoadingScripts, "1.0.0", 3, ""},
        ReplyCase{"JsonNull", "null", S::LoadingScripts, "1.0.0", 3, ""},
        ReplyCase{"HigherResources", With("resourceCdnUrl", R"("$CDN/cdn/res.7")"),
                  S::UpdatingResources, "1.4.0", 7, ""},
        ReplyCase{"CdnEmpty", With("resourceCdnUrl", R"("")"), S::LoadingScripts, "1.4.0", 3, ""},
        ReplyCase{"CdnNull", With("resourceCdnUrl", "null"), S::LoadingScripts, "1.4.0", 3, ""},
        ReplyCase{"NotBanned", Data(kGood, R"({"isBan":false,"banDeviceId":null})"),
                  S::LoadingScripts, "1.4.0", 3, ""},
        ReplyCase{"Banned", Data(kGood, R"({"isBan":true,"banDeviceId":"BANNED-1"})"), S::Banned,
                  "1.4.0", 0, ""},
        // Outside the contract: logged, the member taken as absent, the road goes on.
        ReplyCase{"NotJson", "<html>bad gateway", S::CheckingVersion, "1.0.0", 3,
                  "version reply is not JSON"},
        ReplyCase{"VersionNotAString", With("version", "140"), S::CheckingVersion, "1.0.0", 3,
                  R"(version reply: "version" is not a string)"},
        ReplyCase{"CdnSuffixNotAnInteger", With("resourceCdnUrl", R"("$CDN/cdn/res.x7")"),
                  S::LoadingScripts, "1.4.0", 3, "does not end in a resource version"},
        ReplyCase{"BanWithoutDeviceId", Data(kGood, R"({"isBan":true,"banDeviceId":null})"),
                  S::Banned, "1.4.0", 0, R"(a ban without a "banDeviceId" string)"}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

TEST_F(VersionCheckTest, PostsChannelVersionAndDeviceAsJson) {
  StartLauncher();
  ASSERT_TRUE(AwaitRoadEnd());
  std::vector<ReceivedRequest> posts;
  for (const ReceivedRequest& request : server.Requests()) {
    if (request.method == "POST") posts.push_back(request);
  }
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].path, VersionPath());
  EXPECT_EQ(posts[0].contentType, "application/json");
  EXPECT_EQ(
      json::parse(posts[0].body),
      (json{{"packageId", "kovintrelHuawei"}, {"version", "1.4.0"}, {"deviceId", kDeviceId}}));
  EXPECT_EQ(log.Count("POST " + server.base() + VersionPath()), 1u);
  EXPECT_EQ(log.Count("RequestAppInfo 耗时 = "), 1u);
}

TEST_F(VersionCheckTest, WhileWaitingTheBarFillsAndTheStatusLineShowsDots) {
  server.HoldVersionReplies();
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::CheckingVersion));
  const std::u16string status = Shaped("جار الحصول على معلومات الإصدار");
  uikit::Slider& bar = *view().mSlider;
  EXPECT_TRUE(bar.gameObject()->activeSelf());
  EXPECT_EQ(view().mDesc->text(), u" ." + status);
  EXPECT_TRUE(launcher().IsRoutineRunning(CheckUpdate::kChangePiont));

  double start = engine.time();
  float previous = bar.value();
  EXPECT_LT(previous, 0.1f);
  while (engine.time() < start + 1.5) {
    engine.RunFrame();
    EXPECT_GE(bar.value(), previous);
    previous = bar.value();
  }
  EXPECT_GT(bar.value(), 0.1f);
  EXPECT_LT(bar.value(), 1.0f);
  RunFor(1.6);
  EXPECT_EQ(bar.value(), 1.0f);
  EXPECT_EQ(launcher().state(), LauncherState::CheckingVersion);  // still no reply
}

TEST_F(VersionCheckTest, BanShowsTheNoticeAndTheDeviceIdAndEndsTheRoad) {
  json data = BanData(server.base(), "BANNED-42");
  data["resourceCdnUrl"] = server.base() + "/cdn/res.9";  // would update, were it not a ban
  data["version"] = "2.0.0";                              // would force an update
  Reply(ReplyText(data));
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Banned));

  EXPECT_EQ(ToastText(), BanNotice());
  EXPECT_TRUE(ToastText().ends_with(Shaped(": zor_tarsel")));
  EXPECT_TRUE(view().deviceIDText->gameObject()->activeSelf());
  EXPECT_EQ(view().deviceIDText->text(), u"DeviceID: BANNED-42");

  RunFor(3);
  EXPECT_EQ(launcher().state(), LauncherState::Banned);
  EXPECT_EQ(log.Count(kForceUpdateLog), 0u);
  EXPECT_EQ(log.Count(kHotUpdateLog), 0u);
  EXPECT_FALSE(view().mNewVersion->activeSelf());
  EXPECT_EQ(server.Count("GET", "/cdn/res.9/version.txt"), 0);
  EXPECT_EQ(server.Requests().size(), 1u);  // the version POST only
  // The bar and the dots stay as they were.
  EXPECT_TRUE(view().mSlider->gameObject()->activeSelf());
  EXPECT_TRUE(launcher().IsRoutineRunning(CheckUpdate::kChangePiont));

  ClickCopyArea();
  EXPECT_EQ(engine::Clipboard::Get(), "BANNED-42");
  EXPECT_EQ(ToastText(), CopyConfirmation());
}

TEST_F(VersionCheckTest, ABanWithoutDeviceIdStillShowsTheBanScreen) {
  Reply(ReplyText(BanData(server.base(), nullptr)));
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Banned));
  EXPECT_EQ(ToastText(), BanNotice());
  EXPECT_EQ(view().deviceIDText->text(), u"DeviceID: ");
  ClickCopyArea();
  EXPECT_EQ(engine::Clipboard::Get(), "null");
}

TEST_F(VersionCheckTest, CopyAreaBeforeAnyBanCopiesNullAndConfirms) {
  server.HoldVersionReplies();
  StartLauncher();
  engine::Clipboard::Set("earlier");
  EXPECT_EQ(view().copyDeviceIDAreaEventTrigger->triggers().size(), 1u);
  ClickCopyArea();
  EXPECT_EQ(engine::Clipboard::Get(), "null");
  EXPECT_EQ(ToastText(), CopyConfirmation());
}

TEST_F(VersionCheckTest, LoggingSwitchedOnByAReplyStaysOn) {
  isLog = false;
  json on = GoodReplyData(server.base());
  on["enableCollectLog"] = true;
  json off = GoodReplyData(server.base());
  off["enableCollectLog"] = false;
  server.SetVersionReplies({{200, ReplyText(on)}, {200, ReplyText(off)}});
  StartLauncher();
  EXPECT_FALSE(engine::Debug::IsEnabled());
  EXPECT_FALSE(Reporter().activeSelf());

  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));
  EXPECT_TRUE(App::Instance().isLog());
  EXPECT_TRUE(engine::Debug::IsEnabled());
  EXPECT_TRUE(Reporter().activeSelf());

  launcher().Reload();
  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));
  EXPECT_EQ(server.Count("POST", VersionPath()), 2);
  EXPECT_TRUE(App::Instance().isLog());
  EXPECT_TRUE(engine::Debug::IsEnabled());
  EXPECT_TRUE(Reporter().activeSelf());
}

TEST_F(VersionCheckTest, LoggingStaysOffWithoutTheSwitch) {
  isLog = false;
  json off = GoodReplyData(server.base());
  off["enableCollectLog"] = false;
  Reply(ReplyText(off));
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));
  EXPECT_FALSE(App::Instance().isLog());
  EXPECT_FALSE(engine::Debug::IsEnabled());
  EXPECT_FALSE(Reporter().activeSelf());
}

TEST_F(VersionCheckTest, TheReplyUpdatesTheConfiguration) {
  json data = GoodReplyData(server.base());
  data["version"] = "1.5.0";
  data["appUpdateUrl"] = "https://store.test/app";
  data["redirectUrl"] = "https://game.test/api";
  Reply(ReplyText(data));
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::ForceUpdate));
  App& app = App::Instance();
  EXPECT_EQ(app.forceupdateUrl, "https://store.test/app");
  EXPECT_EQ(app.host, "https://game.test/api");
  EXPECT_EQ(app.hotupdateUrl, server.base() + "/cdn/res.3");
}

TEST_F(VersionCheckTest, EditorRoadAppliesTheReplyAndGoesStraightToTheScripts) {
  device.platform = engine::RuntimePlatform::WindowsEditor;
  json data = GoodReplyData(server.base());
  data["version"] = "9.9";
  data["redirectUrl"] = "https://game.test/editor";
  data["resourceCdnUrl"] = server.base() + "/cdn/res.8";
  Reply(ReplyText(data));
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));

  EXPECT_EQ(states, (std::vector<LauncherState>{S::Waking, S::Reloading, S::CheckingVersion,
                                                S::LoadingScripts}));
  // The remote versions are taken (the local resource version of an editor run is 0).
  EXPECT_EQ(view().mVersion->text(), u"version : 9.9.8");
  EXPECT_EQ(App::Instance().host, "https://game.test/editor");
  EXPECT_EQ(log.Count(kForceUpdateLog), 0u);
  EXPECT_EQ(log.Count(kHotUpdateLog), 0u);
  EXPECT_EQ(log.Count("GET "), 0u);  // neither manifest is read
  EXPECT_FALSE(view().mNewVersion->activeSelf());
}

// A reload while the version POST is out starts a second one; the road takes the first reply that
// arrives and ignores the other.
TEST_F(VersionCheckTest, OneRoadTakesOneReply) {
  server.HoldVersionReplies();
  StartLauncher();
  ASSERT_TRUE(RunUntil([&] { return server.Count("POST", VersionPath()) == 1; }));
  launcher().Reload();
  ASSERT_TRUE(RunUntil([&] { return server.Count("POST", VersionPath()) == 2; }));
  states.clear();
  server.ReleaseVersionReplies();

  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));
  RunFor(1);
  EXPECT_EQ(states, std::vector<LauncherState>{LauncherState::LoadingScripts});
  EXPECT_EQ(log.Count(kForceUpdateLog), 1u);
  EXPECT_EQ(log.Count("RequestAppInfo 耗时 = "), 1u);
}

// The forced-update button opens the store page only when it is a web or store URL.
struct StoreUrlCase {
  // Sent as "appUpdateUrl"; it reaches the button through the app's configuration.
  std::string url;
  bool opened;
};

class StoreButtonTest : public VersionCheckTest,
                        public ::testing::WithParamInterface<StoreUrlCase> {};

TEST_P(StoreButtonTest, OpensOnlyWebAndStoreUrls) {
  json data = GoodReplyData(server.base());
  data["version"] = "1.5.0";
  data["appUpdateUrl"] = GetParam().url;
  Reply(ReplyText(data));
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::ForceUpdate));

  std::vector<std::string> before = engine::Application::OpenedUrls();
  engine::SceneObject::Find("Canvas/NewVersion/Button")->GetComponent<uikit::Button>()->Click();
  std::vector<std::string> after = engine::Application::OpenedUrls();
  if (GetParam().opened) {
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back(), GetParam().url);
  } else {
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(LoggedError("refused to open URL \"" + GetParam().url + "\""));
  }
}

// Accepted are http, https, market and itms-apps. A script URL, a local file and an empty string
// are refused, so a reply cannot make the button open those.
INSTANTIATE_TEST_SUITE_P(
    Urls, StoreButtonTest,
    ::testing::Values(StoreUrlCase{"https://play.google.com/store/apps/details?id=com.zor.sa",
                                   true},
                      StoreUrlCase{"http://store.test/app", true},
                      StoreUrlCase{"market://details?id=com.zor.sa", true},
                      StoreUrlCase{"itms-apps://itunes.apple.com/app/id1", true},
                      StoreUrlCase{"javascript:alert(1)", false},
                      StoreUrlCase{"file:///etc/passwd", false}, StoreUrlCase{"", false}));

}  // namespace
}  // namespace launchertest
