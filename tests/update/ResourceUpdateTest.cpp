// The resource update from the version reply to the running game: which entries are fetched, when
// and how the remote manifest is stored, what the next start reads from it, an unreadable remote
// manifest, the version text, the attribution start, the hand-off and a reload from the scripts.

#include <gtest/gtest.h>

#include <algorithm>

#include "config/App.h"
#include "platform/sdk/Adjust.h"
#include "platform/uikit/Text.h"
#include "script_host/ILManager.h"
#include "tests/update/UpdateFixture.h"

namespace updatetest {
namespace {

// One above kLocalResVersion (3), so serving it makes the launcher see an update.
constexpr int kRemoteResVersion = 4;

std::string VersionText(CheckUpdate& launcher) {
  std::u16string text = launcher.view().mVersion->text();
  return std::string(text.begin(), text.end());
}

class ResourceUpdateTest : public UpdateFixture {};

// One row of the difference table: the entry's tag in the local and in the remote manifest.
struct DifferenceRow {
  std::string key;
  // Absent leaves the key out of the local manifest, while WithoutTag lists it with no "hashCode"
  // at all.
  enum class Local { Absent, WithoutTag, SameTag, OtherTag } local;
  bool listedRemotely;
  bool fetched;
};

TEST_F(ResourceUpdateTest, FetchesExactlyTheEntriesThatTheDifferenceTableNames) {
  using Local = DifferenceRow::Local;
  // "mainbundle" and "relation.txt" are fetched even though their tags match. "dropped.bin" is
  // known only locally, so it is neither fetched nor deleted.
  const std::vector<DifferenceRow> table = {
      {"new.bin", Local::Absent, true, true},
      {"changed.bin", Local::OtherTag, true, true},
      {"same.bin", Local::SameTag, true, false},
      {"untagged.bin", Local::WithoutTag, true, true},
      {"mainbundle", Local::SameTag, true, true},
      {"relation.txt", Local::SameTag, true, true},
      {"dropped.bin", Local::OtherTag, false, false},
  };
  std::vector<Entry> local;
  std::vector<Entry> remote;
  for (const DifferenceRow& row : table) {
    // ServeRemote derives the same hash for an entry without a tag, so a SameTag row really does
    // match the remote manifest.
    std::string remoteTag = Sha256Of(RemoteContents(row.key, kRemoteResVersion));
    if (row.local == Local::WithoutTag) local.push_back({row.key, std::nullopt});
    if (row.local == Local::SameTag) local.push_back({row.key, remoteTag});
    if (row.local == Local::OtherTag) local.push_back({row.key, "an older tag"});
    if (row.listedRemotely) remote.push_back({row.key, std::nullopt});
  }
  SetLocalEntries(local);
  ServeRemote(kRemoteResVersion, remote);
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Running));

  for (const DifferenceRow& row : table) {
    SCOPED_TRACE(row.key);
    // The exact count also catches a file that is fetched twice.
    EXPECT_EQ(Fetches(kRemoteResVersion, row.key), row.fetched ? 1 : 0);
    std::string stored = testing_support::ReadFile(ResourceFile(row.key));
    if (row.fetched) {
      EXPECT_EQ(stored, RemoteContents(row.key, kRemoteResVersion));
    } else if (row.local != Local::Absent) {
      // SetLocalEntries wrote this text, which does not hash to the row's tag. A SameTag file is
      // therefore skipped because the manifests agree, not because of its bytes.
      EXPECT_EQ(stored, "old " + row.key) << "a skipped or unlisted file is left as it was";
    }
  }
  EXPECT_EQ(Fetches(kRemoteResVersion, "version.txt"), 1);
}

// The version goes from 3 to 4 while the only entry keeps its tag, so the sole effect on disk is
// the new manifest.
TEST_F(ResourceUpdateTest, AManifestThatOnlyRaisesTheVersionFetchesNothingAndIsStored) {
  std::string tag = Sha256Of(RemoteContents("a.bin", kRemoteResVersion));
  SetLocalEntries({{"a.bin", tag}});
  ServeRemote(kRemoteResVersion, {{"a.bin", tag}});
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Running));
  EXPECT_EQ(Fetches(kRemoteResVersion, "a.bin"), 0);
  EXPECT_EQ(StoredManifest(), ManifestText(kRemoteResVersion, {{"a.bin", tag}}));
  EXPECT_EQ(VersionText(launcher()), "version : 1.4.0.4");
}

TEST_F(ResourceUpdateTest, StoresTheRemoteManifestByteForByteOnlyOnceEveryFileIsStored) {
  SetLocalEntries({{"a.bin", "old tag"}});
  const std::string original = StoredManifest();
  // Unusual spacing and member order, which a rewrite of the record would not keep.
  std::string remoteText =
      "{\"resVersion\":4,  \"abList\":{\"a.bin\":{\"name\":\"a.bin\",\"url\":\"x\",\"size\":" +
      std::to_string(RemoteContents("a.bin", 4).size()) + ",\"hashCode\":\"" +
      Sha256Of(RemoteContents("a.bin", 4)) + "\"},\n\"b.bin\":{\"name\":\"b.bin\",\"size\":" +
      std::to_string(RemoteContents("b.bin", 4).size()) +
      "}},\"packageName\":\"p\",\"packageId\":\"i\","
      "\"appVersion\":\"1.4.0\", \"extra\": [1, 2]}\n";
  ServeRemote(kRemoteResVersion, {{"a.bin", std::nullopt}, {"b.bin", std::nullopt}}, remoteText);
  ServeRemoteFile(kRemoteResVersion, "b.bin", 404);
  StartLauncher();

  ASSERT_TRUE(RunUntil([&] { return NetworkErrorShown(); }));
  EXPECT_EQ(launcher().state(), LauncherState::UpdatingResources);
  EXPECT_EQ(StoredManifest(), original) << "stored before every file was";

  ServeRemoteFile(kRemoteResVersion, "b.bin", 200);
  ClickRetry();
  ASSERT_TRUE(AwaitState(LauncherState::Running));
  EXPECT_EQ(StoredManifest(), remoteText);
  EXPECT_EQ(testing_support::ReadFile(ResourceFile("b.bin")), RemoteContents("b.bin", 4));
  EXPECT_TRUE(TemporaryFiles().empty());
  EXPECT_TRUE(
      log.Contains("全部更新完成 保存 version.text文件到 path = " + ResourceFile("version.txt")));
}

TEST_F(ResourceUpdateTest, TheNextStartReadsTheStoredManifestAndFindsNothingToUpdate) {
  SetLocalEntries({{"a.bin", "old tag"}});
  ServeRemote(kRemoteResVersion, {{"a.bin", std::nullopt}});
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Running));
  EXPECT_TRUE(log.Contains("检查热更新 mRemoteResVersion = 4 mLocalResVersion = 3"));

  states.clear();
  RestartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Running));
  EXPECT_EQ(Fetches(kRemoteResVersion, "version.txt"), 1);
  EXPECT_EQ(Fetches(kRemoteResVersion, "a.bin"), 1);
  EXPECT_TRUE(log.Contains("检查热更新 mRemoteResVersion = 4 mLocalResVersion = 4"));
  EXPECT_EQ(states, (std::vector<LauncherState>{
                        LauncherState::Waking, LauncherState::Reloading,
                        LauncherState::ReadingManifest, LauncherState::CheckingVersion,
                        LauncherState::LoadingScripts, LauncherState::Running}));
}

// The manifest is stored as received and read back as text the way it was read from the server.
TEST_F(ResourceUpdateTest, AStoredManifestWithBytesThatAreNotUtf8IsReadAtTheNextStart) {
  SetLocalEntries({{"a.bin", "old tag"}});
  std::string remoteText = ManifestText(kRemoteResVersion, {{"a.bin", std::nullopt}});
  remoteText.replace(remoteText.find("com.test.update"), 15, "com.test.upd\xE9te");  // Latin-1
  ServeRemote(kRemoteResVersion, {{"a.bin", std::nullopt}}, remoteText);
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Running));
  EXPECT_EQ(StoredManifest(), remoteText);

  RestartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Running));
  EXPECT_FALSE(LoggedError("is not a manifest"));
  EXPECT_TRUE(log.Contains("检查热更新 mRemoteResVersion = 4 mLocalResVersion = 4"));
  EXPECT_EQ(Fetches(kRemoteResVersion, "version.txt"), 1) << "the update is not repeated";
}

TEST_F(ResourceUpdateTest, AnUnreadableRemoteManifestOffersTheRetryPanel) {
  SetLocalEntries({{"a.bin", "old tag"}});
  ServeRemote(kRemoteResVersion, {{"a.bin", std::nullopt}}, "<html>not a manifest");
  StartLauncher();

  ASSERT_TRUE(RunUntil([&] { return NetworkErrorShown(); }));
  EXPECT_TRUE(LoggedError("remote manifest is not a manifest (not JSON)"));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].state, LauncherState::UpdatingResources);
  EXPECT_EQ(failures[0].url, server.base() + "/cdn/res.4/version.txt");
  EXPECT_EQ(launcher().state(), LauncherState::UpdatingResources);
  EXPECT_EQ(Fetches(kRemoteResVersion, "a.bin"), 0);

  ServeRemote(kRemoteResVersion, {{"a.bin", std::nullopt}});
  ClickRetry();
  ASSERT_TRUE(AwaitState(LauncherState::Running));
  EXPECT_EQ(Fetches(kRemoteResVersion, "version.txt"), 2);
  EXPECT_EQ(testing_support::ReadFile(ResourceFile("a.bin")), RemoteContents("a.bin", 4));
  EXPECT_EQ(std::count(states.begin(), states.end(), LauncherState::UpdatingResources), 1);
}

// One remote version set against the local 3, with the version text expected once the game runs.
struct VersionTextCase {
  std::string name;
  int remoteResVersion;
  bool contentServerAsked;
  std::string versionText;
};

class VersionTextTest : public UpdateFixture,
                        public ::testing::WithParamInterface<VersionTextCase> {};

TEST_P(VersionTextTest, IsRefreshedOnlyWhenTheResourceVersionRose) {
  const VersionTextCase& c = GetParam();
  SetLocalEntries({{"a.bin", "old tag"}});
  ServeRemote(c.remoteResVersion, {{"a.bin", std::nullopt}});
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Running));
  EXPECT_EQ(Fetches(c.remoteResVersion, "version.txt"), c.contentServerAsked ? 1 : 0);
  EXPECT_EQ(VersionText(launcher()), c.versionText);
  EXPECT_TRUE(view().mVersion->gameObject()->activeSelf());
}

// The generator turns the name field into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(RemoteVersions, VersionTextTest,
                         ::testing::Values(VersionTextCase{"Higher", 4, true, "version : 1.4.0.4"},
                                           VersionTextCase{"Equal", 3, false, "version : 1.4.0.3"},
                                           VersionTextCase{"Lower", 2, false, "version : 1.4.0.3"}),
                         [](const auto& info) { return info.param.name; });

// The parameter is the log switch that the fixture passes to App.
class AttributionTest : public UpdateFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(AttributionTest, StartsOnceWithTheAppTokenInTheEnvironmentOfTheLogSwitch) {
  // Must be set before StartLauncher, which copies it into App ahead of loading the scene.
  isLog = GetParam();
  // Serving the local version means there is no resource update on the way to the running game.
  ServeRemote(kLocalResVersion, {});
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Running));
  std::vector<sdk::AdjustConfig> starts = sdk::Adjust::Starts();
  // Stops the test here if there was no start, since the lines below index the first element.
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].appToken, App::settings().adjustAppToken);
  EXPECT_EQ(starts[0].appToken.size(), 12u);
  EXPECT_EQ(starts[0].environment,
            isLog ? sdk::AdjustEnvironment::Sandbox : sdk::AdjustEnvironment::Production);
}

INSTANTIATE_TEST_SUITE_P(LogSwitch, AttributionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LogOn" : "LogOff"; });

TEST_F(ResourceUpdateTest, TheHandOffStopsTheDotsHidesTheBarAndRunsTheGame) {
  ServeRemote(kLocalResVersion, {});
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::CheckingVersion));
  EXPECT_TRUE(launcher().IsRoutineRunning(CheckUpdate::kChangePiont));
  ASSERT_TRUE(AwaitState(LauncherState::Running));
  EXPECT_FALSE(launcher().IsRoutineRunning(CheckUpdate::kChangePiont));
  EXPECT_FALSE(view().mSlider->gameObject()->activeSelf());
  EXPECT_EQ(ScriptRuns(), 1);
  EXPECT_EQ(log.Count("HotScript: RunGame"), 1u);
}

TEST_F(ResourceUpdateTest, ALauncherGoneWhileTheScriptsLoadHandsOffToNobody) {
  ServeRemote(kLocalResVersion, {});
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::LoadingScripts));
  engine::DestroyImmediate(launcher().gameObject());
  engine::Ref<ILManager> host = ILManager::Instance();
  ASSERT_TRUE(
      RunUntil([&] { return host->mAppDomain && !host->IsRoutineRunning("LoadHotFixAssembly"); }));
  engine.RunFrames(3);
  EXPECT_EQ(ScriptRuns(), 0);
  EXPECT_FALSE(log.Contains("HotScript: RunGame"));
}

TEST_F(ResourceUpdateTest, AScriptReloadRepeatsTheRoadAndRunsTheGameOnANewDomain) {
  SetLocalEntries({{"a.bin", "old tag"}});
  ServeRemote(kRemoteResVersion, {{"a.bin", std::nullopt}});
  StartLauncher();
  ASSERT_TRUE(AwaitState(LauncherState::Running));
  std::shared_ptr<script::ScriptDomain> first = ILManager::Instance()->mAppDomain;

  states.clear();
  script::InvokeResult reload = ILManager::Instance()->InvokeStatic("HotScript.Program", "Reload");
  ASSERT_TRUE(reload.Ok());
  ASSERT_TRUE(RunUntil([&] {
    return launcher().state() == LauncherState::Running &&
           ILManager::Instance()->mAppDomain != first;
  }));
  EXPECT_EQ(states,
            (std::vector<LauncherState>{LauncherState::Reloading, LauncherState::ReadingManifest,
                                        LauncherState::CheckingVersion,
                                        LauncherState::LoadingScripts, LauncherState::Running}));
  EXPECT_EQ(ScriptRuns(), 1) << "the new domain starts its own count";
  EXPECT_EQ(log.Count("HotScript: RunGame"), 2u);
  EXPECT_EQ(Fetches(kRemoteResVersion, "a.bin"), 1) << "the stored update is not fetched again";
}

}  // namespace
}  // namespace updatetest
