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
#include "tests/launcher/LauncherFixture.h"

namespace launchertest {
namespace {

using nlohmann::json;

constexpr const char* kForceUpdateLog = "检查强制更新 mRemoteAppVersion = ";
constexpr const char* kHotUpdateLog = "检查热更新 mRemoteResVersion = ";

std::u16string BanNotice() {
  return Shaped("في الزاوية اليسرى السفلية") + u" DeviceID " + Shaped("تم قفل الجهاز، انقر فوق") +
         u"\n" + Shaped("لنسخ والاتصال بخدمة العملاء") + u" " + Shaped("عبر سناب شات") + u" " +
         Shaped(": zor_tarsel");
}

std::u16string CopyConfirmation() {
  return Shaped("بنجاح") + u" DeviceID " + Shaped("تم نسخ");
}

json BanData(const std::string& cdn_base, json ban_device_id) {
  json data = GoodReplyData(cdn_base);
  data["extendedData"] = {{"isBan", true}, {"banDeviceId", std::move(ban_device_id)}};
  return data;
}

class VersionCheckTest : public LauncherFixture {
 protected:
  void Reply(const std::string& text) { service.SetVersionReplies({{200, text}}); }

  bool LoggedReplyError() const {
    for (const engine::LogEntry& entry : log.Entries()) {
      if (entry.type == engine::LogType::Error && entry.message.starts_with("version reply"))
        return true;
    }
    return false;
  }

  engine::SceneObject& Reporter() {
    return *engine::SceneObject::Find("Canvas")->transform()->Find("Reporter")->gameObject();
  }

  void ClickCopyArea() {
    uikit::ExecutePointerEvent(*launcher().copyDeviceIDAreaEventTrigger->gameObject(),
                               uikit::PointerEventType::Click);
  }
};

// One reply and where the road goes with it (device run, app version 1.4.0, local resources 3).
struct ReplyCase {
  std::string name;
  // The reply's text; "$CDN" stands for the test server's base URL.
  std::string reply;
  LauncherState end;
  std::string remoteAppVersion;
  int remoteResVersion;
  std::string error;  // a logged error that the reply must cause; empty: none about the reply
};

void PrintTo(const ReplyCase& c, std::ostream* out) {
  *out << c.name;
}

class VersionReplyTest : public VersionCheckTest,
                         public ::testing::WithParamInterface<ReplyCase> {};

std::string Expand(std::string text, const std::string& cdn) {
  for (size_t at = text.find("$CDN"); at != std::string::npos; at = text.find("$CDN"))
    text.replace(at, 4, cdn);
  return text;
}

TEST_P(VersionReplyTest, DecidesTheRoad) {
  const ReplyCase& c = GetParam();
  Reply(Expand(c.reply, service.base()));
  StartLauncher();
  ASSERT_TRUE(AwaitRoadEnd());

  EXPECT_EQ(launcher().state(), c.end);
  EXPECT_EQ(launcher().mRemoteAppVersion, c.remoteAppVersion);
  EXPECT_EQ(launcher().mRemoteResVersion, c.remoteResVersion);
  EXPECT_TRUE(launcher().isCheckOversionOver);
  if (c.error.empty()) {
    EXPECT_FALSE(LoggedReplyError());
  } else {
    EXPECT_TRUE(LoggedError(c.error)) << c.error;
  }
  EXPECT_FALSE(launcher().networkErrorShown());

  bool compared = c.end != LauncherState::Banned;
  EXPECT_EQ(log.Count(kForceUpdateLog + c.remoteAppVersion + " mLocalAppVersion = 1.4.0"),
            compared ? 1u : 0u);
  bool forced = c.end == LauncherState::ForceUpdate;
  EXPECT_EQ(launcher().mNewVersion->activeSelf(), forced);
  EXPECT_EQ(launcher().mSlider->gameObject()->activeSelf(), !forced);
  bool resource_check = compared && !forced;
  EXPECT_EQ(log.Count(kHotUpdateLog + std::to_string(c.remoteResVersion) + " mLocalResVersion = 3"),
            resource_check ? 1u : 0u);
  EXPECT_EQ(launcher().deviceIDText->gameObject()->activeSelf(), c.end == LauncherState::Banned);
}

const std::string kGood =
    R"("version":"1.4.0","appUpdateUrl":null,"redirectUrl":"http://game.test","resourceCdnUrl":"$CDN/cdn/res.3","enableCollectLog":null)";

std::string Data(const std::string& members, const std::string& extended = "null") {
  return R"({"data":{)" + members + R"(,"extendedData":)" + extended + "}}";
}

std::string With(const std::string& member, const std::string& value) {
  std::string members = kGood;
  size_t at = members.find("\"" + member + "\":");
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
        ReplyCase{"DataNull", R"({"data":null})", S::ForceUpdate, "1.0.0", 3, ""},
        ReplyCase{"JsonNull", "null", S::ForceUpdate, "1.0.0", 3, ""},
        ReplyCase{"HigherResources", With("resourceCdnUrl", R"("$CDN/cdn/res.7")"),
                  S::UpdatingResources, "1.4.0", 7, ""},
        ReplyCase{"CdnEmpty", With("resourceCdnUrl", R"("")"), S::LoadingScripts, "1.4.0", 3, ""},
        ReplyCase{"CdnNull", With("resourceCdnUrl", "null"), S::LoadingScripts, "1.4.0", 3, ""},
        ReplyCase{"NotBanned", Data(kGood, R"({"isBan":false,"banDeviceId":null})"),
                  S::LoadingScripts, "1.4.0", 3, ""},
        ReplyCase{"Banned", Data(kGood, R"({"isBan":true,"banDeviceId":"BANNED-1"})"), S::Banned,
                  "1.4.0", 0, ""},
        // Outside the contract: logged, the member taken as absent, the road goes on.
        ReplyCase{"NotJson", "<html>bad gateway", S::ForceUpdate, "1.0.0", 3,
                  "version reply is not JSON"},
        ReplyCase{"NotAnObject", "[1,2]", S::ForceUpdate, "1.0.0", 3,
                  "version reply is not a JSON object"},
        ReplyCase{"NoData", R"({"code":0})", S::ForceUpdate, "1.0.0", 3,
                  R"(version reply: "data" is missing)"},
        ReplyCase{"DataNotAnObject", R"({"data":"ok"})", S::ForceUpdate, "1.0.0", 3,
                  R"(version reply: "data" is not an object)"},
        ReplyCase{"VersionNotAString", With("version", "140"), S::ForceUpdate, "1.0.0", 3,
                  R"(version reply: "version" is not a string)"},
        ReplyCase{"RedirectNotAString", With("redirectUrl", "5"), S::LoadingScripts, "1.4.0", 3,
                  R"(version reply: "redirectUrl" is not a string)"},
        ReplyCase{"MemberMissing", Data(R"("version":"1.4.0","resourceCdnUrl":"$CDN/cdn/res.3")"),
                  S::LoadingScripts, "1.4.0", 3, R"(version reply: "appUpdateUrl" is missing)"},
        ReplyCase{"CdnSuffixNotAnInteger", With("resourceCdnUrl", R"("$CDN/cdn/res.x7")"),
                  S::LoadingScripts, "1.4.0", 3, "does not end in a resource version"},
        ReplyCase{"CdnNotAString", With("resourceCdnUrl", "7"), S::LoadingScripts, "1.4.0", 3,
                  R"(version reply: "resourceCdnUrl" is not a string)"},
        ReplyCase{"ExtendedNotAnObject", Data(kGood, "[]"), S::LoadingScripts, "1.4.0", 3,
                  R"(version reply: "extendedData" is not an object)"},
        ReplyCase{"IsBanMissing", Data(kGood, "{}"), S::LoadingScripts, "1.4.0", 3,
                  R"(version reply: "isBan" is missing)"},
        ReplyCase{"IsBanNotABoolean", Data(kGood, R"({"isBan":"yes"})"), S::LoadingScripts, "1.4.0",
                  3, R"(version reply: "isBan" is not a boolean)"},
        ReplyCase{"BanWithoutDeviceId", Data(kGood, R"({"isBan":true,"banDeviceId":null})"),
                  S::Banned, "1.4.0", 0, R"(a ban without a "banDeviceId" string)"},
        ReplyCase{"BanWithANumberAsDeviceId", Data(kGood, R"({"isBan":true,"banDeviceId":42})"),
                  S::Banned, "1.4.0", 0, R"(a ban without a "banDeviceId" string)"}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

TEST_F(VersionCheckTest, PostsChannelVersionAndDeviceAsJson) {
  StartLauncher();
  ASSERT_TRUE(AwaitRoadEnd());
  std::vector<ReceivedRequest> posts;
  for (const ReceivedRequest& request : service.Requests()) {
    if (request.method == "POST") posts.push_back(request);
  }
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].path, VersionPath());
  EXPECT_EQ(posts[0].contentType, "application/json");
  EXPECT_EQ(
      json::parse(posts[0].body),
      (json{{"packageId", "kovintrelHuawei"}, {"version", "1.4.0"}, {"deviceId", kDeviceId}}));
  EXPECT_EQ(log.Count("POST " + service.base() + VersionPath()), 1u);
  EXPECT_EQ(log.Count("RequestAppInfo 耗时 = "), 1u);
}

TEST_F(VersionCheckTest, WhileWaitingTheBarFillsAndTheStatusLineShowsDots) {
  service.HoldVersionReplies();
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::CheckingVersion));
  const std::u16string status = Shaped("جار الحصول على معلومات الإصدار");
  uikit::Slider& bar = *launcher().mSlider;
  EXPECT_TRUE(bar.gameObject()->activeSelf());
  EXPECT_EQ(launcher().mDesc->text(), u" ." + status);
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
  json data = BanData(service.base(), "BANNED-42");
  data["resourceCdnUrl"] = service.base() + "/cdn/res.9";  // would update, were it not a ban
  data["version"] = "2.0.0";                               // would force an update
  Reply(ReplyText(data));
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Banned));

  EXPECT_EQ(ToastText(), BanNotice());
  EXPECT_TRUE(ToastText().ends_with(Shaped(": zor_tarsel")));
  EXPECT_TRUE(launcher().deviceIDText->gameObject()->activeSelf());
  EXPECT_EQ(launcher().deviceIDText->text(), u"DeviceID: BANNED-42");
  EXPECT_EQ(launcher().deviceId, "BANNED-42");

  RunFor(3);
  EXPECT_EQ(launcher().state(), LauncherState::Banned);
  EXPECT_EQ(log.Count(kForceUpdateLog), 0u);
  EXPECT_EQ(log.Count(kHotUpdateLog), 0u);
  EXPECT_FALSE(launcher().mNewVersion->activeSelf());
  EXPECT_EQ(service.Count("GET", "/cdn/res.9/version.txt"), 0);
  EXPECT_EQ(service.Requests().size(), 1u);  // the version POST only
  // The bar and the dots stay as they were.
  EXPECT_TRUE(launcher().mSlider->gameObject()->activeSelf());
  EXPECT_TRUE(launcher().IsRoutineRunning(CheckUpdate::kChangePiont));

  ClickCopyArea();
  EXPECT_EQ(engine::Clipboard::Get(), "BANNED-42");
  EXPECT_EQ(ToastText(), CopyConfirmation());
}

TEST_F(VersionCheckTest, ABanWithoutDeviceIdStillShowsTheBanScreen) {
  Reply(ReplyText(BanData(service.base(), nullptr)));
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Banned));
  EXPECT_EQ(ToastText(), BanNotice());
  EXPECT_EQ(launcher().deviceIDText->text(), u"DeviceID: ");
  ClickCopyArea();
  EXPECT_EQ(engine::Clipboard::Get(), "null");
}

TEST_F(VersionCheckTest, CopyAreaBeforeAnyBanCopiesNullAndConfirms) {
  service.HoldVersionReplies();
  StartLauncher();
  engine::Clipboard::Set("earlier");
  EXPECT_EQ(launcher().copyDeviceIDAreaEventTrigger->triggers().size(), 1u);
  ClickCopyArea();
  EXPECT_EQ(engine::Clipboard::Get(), "null");
  EXPECT_EQ(ToastText(), CopyConfirmation());
}

TEST_F(VersionCheckTest, LoggingSwitchedOnByAReplyStaysOn) {
  App::Instance().setIsLog(false);
  json on = GoodReplyData(service.base());
  on["enableCollectLog"] = true;
  json off = GoodReplyData(service.base());
  off["enableCollectLog"] = false;
  service.SetVersionReplies({{200, ReplyText(on)}, {200, ReplyText(off)}});
  StartLauncher();
  EXPECT_FALSE(engine::Debug::IsEnabled());
  EXPECT_FALSE(Reporter().activeSelf());

  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));
  EXPECT_TRUE(App::Instance().isLog());
  EXPECT_TRUE(engine::Debug::IsEnabled());
  EXPECT_TRUE(Reporter().activeSelf());

  launcher().Reload();
  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));
  EXPECT_EQ(service.Count("POST", VersionPath()), 2);
  EXPECT_TRUE(App::Instance().isLog());
  EXPECT_TRUE(engine::Debug::IsEnabled());
  EXPECT_TRUE(Reporter().activeSelf());
}

TEST_F(VersionCheckTest, LoggingStaysOffWithoutTheSwitch) {
  App::Instance().setIsLog(false);
  json off = GoodReplyData(service.base());
  off["enableCollectLog"] = false;
  Reply(ReplyText(off));
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));
  EXPECT_FALSE(App::Instance().isLog());
  EXPECT_FALSE(engine::Debug::IsEnabled());
  EXPECT_FALSE(Reporter().activeSelf());
}

TEST_F(VersionCheckTest, TheReplyUpdatesTheConfiguration) {
  json data = GoodReplyData(service.base());
  data["version"] = "1.5.0";
  data["appUpdateUrl"] = "https://store.test/app";
  data["redirectUrl"] = "https://game.test/api";
  Reply(ReplyText(data));
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::ForceUpdate));
  App& app = App::Instance();
  EXPECT_EQ(app.forceupdateUrl, "https://store.test/app");
  EXPECT_EQ(app.host, "https://game.test/api");
  EXPECT_EQ(app.hotupdateUrl, service.base() + "/cdn/res.3");
}

TEST_F(VersionCheckTest, EditorRoadAppliesTheReplyAndGoesStraightToTheScripts) {
  device.platform = engine::RuntimePlatform::WindowsEditor;
  json data = GoodReplyData(service.base());
  data["version"] = "9.9";
  data["redirectUrl"] = "https://game.test/editor";
  data["resourceCdnUrl"] = service.base() + "/cdn/res.8";
  Reply(ReplyText(data));
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));

  EXPECT_EQ(states, (std::vector<LauncherState>{S::Waking, S::Reloading, S::CheckingVersion,
                                                S::LoadingScripts}));
  EXPECT_EQ(launcher().mRemoteAppVersion, "9.9");
  EXPECT_EQ(launcher().mRemoteResVersion, 8);
  EXPECT_EQ(launcher().mLocalResVersion, 0);
  EXPECT_EQ(App::Instance().host, "https://game.test/editor");
  EXPECT_EQ(log.Count(kForceUpdateLog), 0u);
  EXPECT_EQ(log.Count(kHotUpdateLog), 0u);
  EXPECT_EQ(log.Count("GET "), 0u);  // neither manifest is read
  EXPECT_FALSE(launcher().mNewVersion->activeSelf());
}

TEST_F(VersionCheckTest, OneRoadTakesOneReply) {
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));
  size_t state_changes = states.size();

  launcher().RequestAppInfoCallback(ReplyText(BanData(service.base(), "LATE")), {});
  RunFor(1);
  EXPECT_EQ(states.size(), state_changes);
  EXPECT_EQ(launcher().state(), LauncherState::LoadingScripts);
  EXPECT_FALSE(launcher().deviceId);
  EXPECT_FALSE(launcher().deviceIDText->gameObject()->activeSelf());
  EXPECT_EQ(ToastText(), u"");
  EXPECT_EQ(log.Count("RequestAppInfo 耗时 = "), 1u);
}

// The forced-update button opens the store page only when it is a web or store URL.
struct StoreUrlCase {
  std::string url;
  bool opened;
};

class StoreButtonTest : public VersionCheckTest,
                        public ::testing::WithParamInterface<StoreUrlCase> {};

TEST_P(StoreButtonTest, OpensOnlyWebAndStoreUrls) {
  json data = GoodReplyData(service.base());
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
