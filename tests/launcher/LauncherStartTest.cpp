// The launcher's wake-up, its manifest step (stored or packed manifest) and Reload.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/LauncherScene.h"
#include "config/App.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/device/Application.h"
#include "platform/device/TextEncoding.h"
#include "platform/storage/PlayerPrefs.h"
#include "script_host/ILManager.h"
#include "tests/bundles/ZipBuilder.h"
#include "tests/support/LauncherFixture.h"

namespace launchertest {
namespace {

using S = LauncherState;

class LauncherStartTest : public LauncherFixture {
 protected:
  // The packed manifest is read through the GET routine with a plain file path as its URL, so its
  // read shows in the log as "GET " and this path.
  std::string PackedManifestUrl() const { return packed.File("version.txt"); }

  // Position of the first message starting with `prefix`, or -1.
  int Position(const std::string& prefix) const {
    // Indexes from separate calls can be compared as long as the log is not cleared in between,
    // since new messages go to the end.
    std::vector<std::string> messages = log.Messages();
    for (size_t i = 0; i < messages.size(); ++i) {
      if (messages[i].starts_with(prefix)) return static_cast<int>(i);
    }
    return -1;
  }

  // The entries a first-run copy fetches, in the order it fetches them.
  std::vector<std::string> CopiedNames() const {
    std::vector<std::string> names;
    const std::string prefix = "ToDownloadAsset GET url = " + packed.path() + "/";
    for (const std::string& message : log.Messages()) {
      if (message.starts_with(prefix)) names.push_back(message.substr(prefix.size()));
    }
    return names;
  }
};

TEST_F(LauncherStartTest, WakeUpAppliesTheSettingsAndReadsThePackedManifest) {
  engine::Screen::SetSleepTimeout(engine::Screen::kSystemSetting);
  StartLauncher();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  ASSERT_TRUE(AwaitRoadEnd());

  EXPECT_EQ(states, (std::vector<LauncherState>{S::Waking, S::Reloading, S::ReadingManifest,
                                                S::CheckingVersion, S::LoadingScripts}));
  EXPECT_EQ(App::Instance().packageId, "kovintrelHuawei");
  EXPECT_EQ(App::Instance().packageName, "com.test.launcher");
  EXPECT_TRUE(view().mVersion->gameObject()->activeSelf());
  EXPECT_EQ(view().mVersion->text(), u"version : 1.4.0.3");
  EXPECT_EQ(log.Count("渠道 = kovintrelHuawei 包名 = com.test.launcher"), 1u);

  // The packed manifest is fetched, the version check posted, then the channel logged.
  int get = Position("GET " + PackedManifestUrl());
  int read = Position("dowload.text = {");
  int post = Position("POST " + App::Instance().checkVersionUrl());
  int channel = Position("渠道 = ");
  EXPECT_GE(get, 0);
  EXPECT_LT(get, read);
  EXPECT_LT(read, post);
  EXPECT_LT(post, channel);
}

// Which manifest the manifest step reads.
struct ManifestCase {
  std::string name;
  // No value means no stored file. An empty string means a file without content, which must be
  // noticed as damaged and logged.
  std::optional<std::string> stored;  // the resource folder's "version.txt", if any
  ManifestFields packed;
  std::u16string versionText;
  // Whether the log must show a GET of the packed manifest. A usable stored manifest has to be
  // taken without one.
  bool readsPacked;
  std::string error;  // a logged error the case must cause
};

// GoogleTest finds this through the namespace of ManifestCase and prints the case name on a
// failure instead of the raw object.
void PrintTo(const ManifestCase& c, std::ostream* out) {
  *out << c.name;
}

class ManifestStepTest : public LauncherStartTest,
                         public ::testing::WithParamInterface<ManifestCase> {};

TEST_P(ManifestStepTest, ReadsTheRightManifest) {
  const ManifestCase& c = GetParam();
  testing_support::WriteFile(packed.File("version.txt"), Manifest(c.packed));
  if (c.stored) {
    testing_support::WriteFile(StoredManifestPath(), *c.stored);
    testing_support::WriteFile(ResourceFile("mainbundle"), "x");  // the stored entry's file
  }
  StartLauncher();
  ASSERT_TRUE(AwaitRoadEnd());

  EXPECT_EQ(view().mVersion->text(), c.versionText);
  EXPECT_EQ(log.Count("GET " + PackedManifestUrl()), c.readsPacked ? 1u : 0u);
  if (!c.error.empty()) {
    EXPECT_TRUE(LoggedError(c.error)) << c.error;
  }
  EXPECT_EQ(launcher().state(), LauncherState::LoadingScripts);  // the road goes on
}

// Differs from the packed manifest in both the version and the entries, so a test can tell which
// of the two was read.
ManifestFields Stored(int res_version) {
  ManifestFields fields;
  fields.resVersion = res_version;
  fields.entries = {"mainbundle"};
  return fields;
}

// Only the app version differs from the default. It must not reach the screen, where the version
// of the running app, 1.4.0, is shown.
ManifestFields PackedWithAppVersion(const std::string& app_version) {
  ManifestFields fields;
  fields.appVersion = app_version;
  return fields;
}

// A stored manifest wins when it can be read. Cut-off JSON, a version given as the string "5" and
// an empty file each log an error and fall back to version 3; the string is not converted. The
// last lambda turns the case names into test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Sources, ManifestStepTest,
    ::testing::Values(
        ManifestCase{"PackedWhenNoneIsStored", std::nullopt, {}, u"version : 1.4.0.3", true, ""},
        ManifestCase{
            "StoredBeforePacked", Manifest(Stored(5)), {}, u"version : 1.4.0.5", false, ""},
        ManifestCase{"DamagedStoredFallsBackToPacked",
                     "{\"resVersion\":5,",
                     {},
                     u"version : 1.4.0.3",
                     true,
                     "is not a manifest (not JSON); reading the packed"},
        ManifestCase{"StoredOfWrongTypesFallsBackToPacked",
                     R"({"resVersion":"5"})",
                     {},
                     u"version : 1.4.0.3",
                     true,
                     R"("resVersion" is not a 32-bit integer)"},
        ManifestCase{"EmptyStoredFallsBackToPacked",
                     "",
                     {},
                     u"version : 1.4.0.3",
                     true,
                     "is not a manifest"},
        ManifestCase{"AppVersionOfTheManifestIsNotShown", std::nullopt,
                     PackedWithAppVersion("9.9.9"), u"version : 1.4.0.3", true, ""}),
    [](const ::testing::TestParamInfo<ManifestCase>& info) { return info.param.name; });

TEST_F(LauncherStartTest, TheFirstRunCopiesThePackedEntriesInManifestOrder) {
  engine::PlayerPrefs::DeleteKey(CheckUpdate::kAppVersionKey);
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::CopyingPacked));
  ASSERT_TRUE(AwaitLog("ToDownloadAsset GET url = ", 3));
  EXPECT_EQ(CopiedNames(), (std::vector<std::string>{"zeta", "mainbundle", "alpha"}));
}

TEST_F(LauncherStartTest, StoredManifestEntriesBecomeTheLocalOnes) {
  ManifestFields stored = Stored(5);
  stored.entries = {"ui"};
  testing_support::WriteFile(StoredManifestPath(), Manifest(stored));
  testing_support::WriteFile(ResourceFile("ui"), "x");
  nlohmann::json reply = GoodReplyData(server.base());
  reply["resourceCdnUrl"] = server.base() + "/cdn/res.6";
  server.SetVersionReplies({{200, ReplyText(reply)}});
  ManifestFields remote = stored;
  remote.resVersion = 6;
  remote.entries = {"ui", "new"};
  server.ServeGet("/cdn/res.6/version.txt", {200, Manifest(remote)});
  StartLauncher();
  ASSERT_TRUE(AwaitLog("所有资源copy完成1"));
  // "ui" keeps its stored tag, so only "new" is fetched.
  EXPECT_EQ(log.Count("检查热更新 mRemoteResVersion = 6 mLocalResVersion = 5"), 1u);
  EXPECT_EQ(server.Count("GET", "/cdn/res.6/new"), 1);
  EXPECT_EQ(server.Count("GET", "/cdn/res.6/ui"), 0);
}

TEST_F(LauncherStartTest, EditorRunSkipsTheManifest) {
  device.platform = engine::RuntimePlatform::OSXEditor;
  StartLauncher();
  EXPECT_EQ(launcher().state(), S::CheckingVersion);
  EXPECT_FALSE(view().mVersion->gameObject()->activeSelf());
  ASSERT_TRUE(AwaitRoadEnd());
  EXPECT_EQ(log.Count("GET "), 0u);
  EXPECT_EQ(log.Count("渠道 = "), 0u);
  EXPECT_EQ(App::Instance().packageId, "kovintrelGoogle");
}

TEST_F(LauncherStartTest, AnUnreadablePackedManifestIsLoggedAndStopsTheRoad) {
  testing_support::WriteFile(packed.File("version.txt"), "packed garbage");
  StartLauncher();
  ASSERT_TRUE(AwaitLog("dowload.text = packed garbage"));
  // The manifest is read on a pool thread.
  ASSERT_TRUE(
      RunUntil([&] { return LoggedError("packed manifest is not a manifest (not JSON)"); }));
  RunFor(1);
  EXPECT_EQ(launcher().state(), LauncherState::ReadingManifest);
  EXPECT_EQ(server.Count("POST", VersionPath()), 0);
}

// The copy preference decides between the first-run copy and the version check.
struct CopyCase {
  // An absent preference and an empty one are separate cases; both must lead to the copy.
  std::optional<std::string> copied;  // the preference's value, if set
  LauncherState next;
};

class CopyPreferenceTest : public LauncherStartTest,
                           public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyPreferenceTest, DecidesWhetherPackedResourcesAreCopied) {
  if (GetParam().copied) {
    engine::PlayerPrefs::SetString(CheckUpdate::kAppVersionKey, *GetParam().copied);
  } else {
    engine::PlayerPrefs::DeleteKey(CheckUpdate::kAppVersionKey);
  }
  StartLauncher();
  ASSERT_TRUE(RunUntil([&] { return states.size() >= 4; }));
  EXPECT_EQ(states[2], S::ReadingManifest);
  EXPECT_EQ(states[3], GetParam().next);
}

// The value must equal the running app version, 1.4.0. With "1.3.0", left by an earlier app
// version, the resources are copied again.
INSTANTIATE_TEST_SUITE_P(Values, CopyPreferenceTest,
                         ::testing::Values(CopyCase{std::nullopt, S::CopyingPacked},
                                           CopyCase{"", S::CopyingPacked},
                                           CopyCase{"1.3.0", S::CopyingPacked},
                                           CopyCase{"1.4.0", S::CheckingVersion}));

TEST_F(LauncherStartTest, ReloadByHandReleasesBundlesAndRunsTheRoadAgain) {
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));
  EXPECT_TRUE(ILManager::Instance()->inited);

  std::string bundle_path = data.File("somebundle");
  ASSERT_TRUE(testing_support::WriteZip(bundle_path, {{"asset.txt", "content"}}));
  auto opening = bundles::AssetBundle::LoadFromFileAsync(bundle_path);
  ASSERT_TRUE(RunUntil([&] { return opening->IsDone(); }));
  std::shared_ptr<bundles::AssetBundle> bundle = opening->result();
  ASSERT_TRUE(bundle && bundle->IsLoaded());

  // The game hides the launcher and shows something of its own.
  engine::Ref<CheckUpdate> held = app::FindLauncher();
  held->view().deviceIDText->gameObject()->SetActive(true);
  held->gameObject()->SetActive(false);
  states.clear();
  size_t posts = static_cast<size_t>(server.Count("POST", VersionPath()));

  held->Reload();
  EXPECT_FALSE(bundle->IsLoaded());
  EXPECT_FALSE(ILManager::Instance()->inited);
  EXPECT_TRUE(held->gameObject()->activeSelf());
  EXPECT_FALSE(held->view().deviceIDText->gameObject()->activeSelf());
  EXPECT_FALSE(held->view().mVersion->gameObject()->activeSelf());

  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));
  EXPECT_EQ(states, (std::vector<LauncherState>{S::Reloading, S::ReadingManifest,
                                                S::CheckingVersion, S::LoadingScripts}));
  EXPECT_EQ(static_cast<size_t>(server.Count("POST", VersionPath())), posts + 1);
  EXPECT_TRUE(ILManager::Instance()->inited);
  EXPECT_EQ(held->view().mVersion->text(), u"version : 1.4.0.3");
}

}  // namespace
}  // namespace launchertest
