// The first run of an app version on a device: the packed resources are copied into the resource
// folder, then the login type is forgotten and the copied version is remembered.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "config/VersionData.h"
#include "tests/download/DownloadFixture.h"
#include "tests/storage/TempFolder.h"

namespace downloadtest {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

using Files = std::map<std::string, std::string>;  // name -> contents

class FirstRunCopyTest : public DownloadFixture {
 protected:
  // A device run on a folder the packed resources have not been copied into; the version check
  // waits for good.
  FirstRunCopyTest() {
    engine::PlayerPrefs::DeleteKey(CheckUpdate::kAppVersionKey);
    server.HoldVersionReplies();
  }

  // A manifest of the files, each entry keyed by its name and tagged with its SHA-256.
  static VersionData ManifestOf(const Files& files, int resVersion) {
    VersionData manifest{"com.zor.sa", "kovintrelGoogle", kAppVersion, resVersion, {}};
    for (const auto& [name, bytes] : files)
      manifest.abList[name] = {"", name, static_cast<int64_t>(bytes.size()), Sha256Of(bytes)};
    return manifest;
  }

  void WriteFolder(const std::string& folder, const Files& files, const VersionData& manifest) {
    for (const auto& [name, bytes] : files)
      WriteFile(engine::JoinPath(folder, name), bytes);
    WriteFile(engine::JoinPath(folder, "version.txt"), WriteVersionData(manifest));
  }

  void Pack(const Files& files) { WriteFolder(PackedFolder(), files, ManifestOf(files, 1)); }

  bool RunToVersionCheck() {
    return RunUntil([&] { return launcher().state() == LauncherState::CheckingVersion; });
  }

  void ExpectPreferencesAfterCopy() {
    engine::PlayerPrefs::Open(PrefsPath());  // as stored on disk
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CheckUpdate::kLoginTypeKey));
    EXPECT_EQ(engine::PlayerPrefs::GetString(CheckUpdate::kAppVersionKey), kAppVersion);
  }

  const Files packed_ = {{"hotscriptdll", Contents("hotscriptdll", 5000)},
                         {"mainbundle", Contents("mainbundle", 70000)},
                         {"relation.txt", "relation"},
                         {"ui", Contents("ui", 1)}};
};

TEST_F(FirstRunCopyTest, CopiesEveryPackedEntryThenUpdatesThePreferences) {
  Pack(packed_);
  engine::PlayerPrefs::SetString(CheckUpdate::kLoginTypeKey, "google");
  StartLauncher();
  ASSERT_TRUE(RunUntil([&] { return launcher().state() == LauncherState::CopyingPacked; }));

  ASSERT_TRUE(RunToVersionCheck());
  EXPECT_TRUE(log.Contains("所有资源copy完成3"));
  for (const auto& [name, bytes] : packed_) {
    EXPECT_EQ(ReadFile(ResourceFile(name)), bytes) << name;
    EXPECT_EQ(log.Count("ToDownloadAsset GET url = " + engine::JoinPath(PackedFolder(), name)), 1u);
  }
  EXPECT_FALSE(fs::exists(ResourceFile("version.txt")));
  ExpectPreferencesAfterCopy();
}

TEST_F(FirstRunCopyTest, APackedFileThatCannotBeReadKeepsThePreferencesUnchanged) {
  Pack(packed_);
  fs::remove(engine::JoinPath(PackedFolder(), "ui"));
  engine::PlayerPrefs::SetString(CheckUpdate::kLoginTypeKey, "google");
  StartLauncher();

  ASSERT_TRUE(RunUntil([&] { return NetworkErrorShown(); }));
  EXPECT_EQ(launcher().state(), LauncherState::CopyingPacked);
  EXPECT_EQ(engine::PlayerPrefs::GetString(CheckUpdate::kLoginTypeKey), "google");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(CheckUpdate::kAppVersionKey));
  EXPECT_EQ(ReadFile(ResourceFile("mainbundle")), packed_.at("mainbundle"));
}

// The preference was lost after an update: the copy must not put older packed files over updated
// ones. Only entries whose packed tag equals the stored manifest's are copied.
TEST_F(FirstRunCopyTest, AfterAnUpdateCopiesOnlyEntriesTheStoredManifestHasUnchanged) {
  Pack(packed_);
  Files updated = {{"mainbundle", "updated mainbundle"}, {"added", "added by the update"}};
  VersionData stored = ManifestOf(packed_, 2);
  stored.abList["mainbundle"] = ManifestOf(updated, 2).abList["mainbundle"];
  stored.abList["added"] = ManifestOf(updated, 2).abList["added"];
  stored.abList.erase("ui");
  WriteFolder(ResourceFolder(), updated, stored);
  std::string stored_text = ReadFile(ResourceFile("version.txt"));
  StartLauncher();

  ASSERT_TRUE(RunToVersionCheck());
  EXPECT_EQ(ReadFile(ResourceFile("mainbundle")), "updated mainbundle");
  EXPECT_EQ(ReadFile(ResourceFile("added")), "added by the update");
  EXPECT_EQ(ReadFile(ResourceFile("hotscriptdll")), packed_.at("hotscriptdll"));
  EXPECT_EQ(ReadFile(ResourceFile("relation.txt")), packed_.at("relation.txt"));
  EXPECT_FALSE(fs::exists(ResourceFile("ui")));
  EXPECT_EQ(ReadFile(ResourceFile("version.txt")), stored_text);
  EXPECT_EQ(log.Count("ToDownloadAsset GET url = "), 2u);
  ExpectPreferencesAfterCopy();
}

}  // namespace
}  // namespace downloadtest
