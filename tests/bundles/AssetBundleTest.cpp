#include "platform/bundles/AssetBundle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/base/ShellContext.h"
#include "platform/bundles/ZipLibrary.h"
#include "tests/bundles/ZipBuilder.h"
#include "tests/storage/TempFolder.h"

namespace {

using bundles::AssetBundle;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;
using testing_support::WriteZip;

// Polls the way the frame loop does until the request is done.
template <typename Request>
std::shared_ptr<Request> Wait(std::shared_ptr<Request> request) {
  // The deadline keeps a request that never finishes from hanging the run: the expectation below
  // fails and the unfinished request is returned.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!request->IsDone() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(request->IsDone());
  return request;
}

// A failed open is only recorded here and the result is returned anyway, so callers assert the
// pointer before they use it.
std::shared_ptr<AssetBundle> OpenBundle(const std::string& path) {
  auto request = Wait(AssetBundle::LoadFromFileAsync(path));
  EXPECT_EQ(request->error(), "");
  return request->result();
}

class AssetBundleTest : public ::testing::Test {
 protected:
  base::ShellContext context;  // its bundles are released with it

  std::string MakeScriptBundle() {
    std::string path = folder_.File("hotscriptdll");
    // The four entries cover binary data, text outside ASCII, an empty entry and a name with a
    // folder in it.
    EXPECT_TRUE(WriteZip(path, {{"HotScript.dll.bytes", kAssembly},
                                {"readme.txt", "جار تحميل اللعبة"},
                                {"empty.txt", ""},
                                {"sub/nested.txt", "nested"}}));
    return path;
  }

  // The explicit length 8 keeps the zero bytes; without it the header would end at the first zero,
  // after 3 bytes. The whole assembly is 8 + 70000 = 70008 bytes.
  const std::string kAssembly = std::string("MZ\x90\0\x03\0\0\0", 8) + std::string(70000, '\x7f');
  TempFolder folder_;
};

TEST_F(AssetBundleTest, LoadsEntriesAsTextAssets) {
  auto bundle = OpenBundle(MakeScriptBundle());
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->IsLoaded());

  const std::pair<std::string, std::string> cases[] = {
      {"HotScript.dll.bytes", kAssembly},
      {"readme.txt", "جار تحميل اللعبة"},
      {"empty.txt", ""},
      {"sub/nested.txt", "nested"},
  };
  for (const auto& [name, content] : cases) {
    auto request = Wait(bundle->LoadAssetAsync(name));
    ASSERT_TRUE(request->result()) << request->error();
    EXPECT_EQ(request->result()->name, name);
    EXPECT_EQ(request->result()->text(), content);
    EXPECT_EQ(request->result()->bytes.size(), content.size());
  }
}

TEST_F(AssetBundleTest, MissingOrCorruptArchivesAreReportedErrors) {
  std::string zip = MakeScriptBundle();
  std::string whole = ReadFile(zip);
  // A zip ends with the records that locate its entries, so the first half alone has lost them.
  WriteFile(folder_.File("truncated"), whole.substr(0, whole.size() / 2));
  WriteFile(folder_.File("noise"), std::string(4096, '\x5a'));
  WriteFile(folder_.File("empty"), "");
  std::filesystem::create_directory(folder_.File("folder"));

  for (std::string name : {"absent", "truncated", "noise", "empty", "folder"}) {
    auto request = Wait(AssetBundle::LoadFromFileAsync(folder_.File(name)));
    EXPECT_FALSE(request->result()) << name;
    // The error has to name the full path, so that a log line tells which file failed.
    EXPECT_NE(request->error().find(folder_.File(name)), std::string::npos) << request->error();
  }
}

TEST_F(AssetBundleTest, MissingEntryIsAReportedError) {
  auto bundle = OpenBundle(MakeScriptBundle());
  ASSERT_TRUE(bundle);
  // Entry names match exactly: a missing extension, another letter case, an empty name and the
  // bare folder of "sub/nested.txt" all find nothing.
  for (std::string name : {"HotScript.dll", "hotscript.dll.bytes", "", "sub"}) {
    auto request = Wait(bundle->LoadAssetAsync(name));
    EXPECT_FALSE(request->result()) << name;
    EXPECT_NE(request->error().find("no such entry"), std::string::npos) << request->error();
  }
}

TEST_F(AssetBundleTest, DamagedEntryDataIsAReportedError) {
  std::string path = folder_.File("damaged");
  std::string content(50000, 'q');
  ASSERT_TRUE(WriteZip(path, {{"data.bytes", content}}));
  std::string bytes = ReadFile(path);
  // The search stops at the first occurrence of the name, in the entry's local header, which the
  // compressed data follows. The central directory near the end repeats the name and stays intact,
  // so the bundle still opens and only reading the entry fails.
  size_t data_start = bytes.find("data.bytes") + std::string("data.bytes").size();
  bytes[data_start + 5] ^= 0x55;  // inside the compressed data of the only entry
  bytes[data_start + 6] ^= 0x55;
  WriteFile(path, bytes);

  auto bundle = OpenBundle(path);
  ASSERT_TRUE(bundle);
  auto request = Wait(bundle->LoadAssetAsync("data.bytes"));
  EXPECT_FALSE(request->result());
  EXPECT_NE(request->error().find("data.bytes"), std::string::npos) << request->error();
}

TEST_F(AssetBundleTest, UnloadAllReleasesEveryBundle) {
  std::string script = MakeScriptBundle();
  ASSERT_TRUE(WriteZip(folder_.File("mainbundle"), {{"main.txt", "main"}}));
  auto first = OpenBundle(script);
  auto second = OpenBundle(folder_.File("mainbundle"));
  ASSERT_TRUE(first && second);
  // Loaded before the unload, so that its text can be compared afterwards.
  auto asset = Wait(first->LoadAssetAsync("readme.txt"))->result();
  ASSERT_TRUE(asset);

  AssetBundle::UnloadAllAssetBundles(true);

  EXPECT_FALSE(first->IsLoaded());
  EXPECT_FALSE(second->IsLoaded());
  // A load on an unloaded bundle still returns a request that finishes; the failure arrives as its
  // error.
  auto after = Wait(second->LoadAssetAsync("main.txt"));
  EXPECT_FALSE(after->result());
  EXPECT_NE(after->error().find("unloaded"), std::string::npos) << after->error();
  EXPECT_EQ(asset->text(), "جار تحميل اللعبة") << "a loaded asset outlives its bundle";

  auto reopened = OpenBundle(script);
  ASSERT_TRUE(reopened);
  EXPECT_TRUE(Wait(reopened->LoadAssetAsync("HotScript.dll.bytes"))->result());
}

TEST_F(AssetBundleTest, AFileIsLoadedOnceAtATime) {
  std::string script = MakeScriptBundle();
  auto bundle = OpenBundle(script);
  ASSERT_TRUE(bundle);
  // The extra "/./" spells the same file differently, so comparing the raw path strings would miss
  // the duplicate.
  auto again = Wait(AssetBundle::LoadFromFileAsync(folder_.path() + "/./hotscriptdll"));
  EXPECT_FALSE(again->result());
  EXPECT_NE(again->error().find("already loaded"), std::string::npos) << again->error();

  // The test still holds the pointer, so it is the unload, not the end of the object, that frees
  // the file to be opened again.
  bundle->Unload(false);
  EXPECT_TRUE(OpenBundle(script));
}

TEST_F(AssetBundleTest, UnloadingWhileAssetsLoadIsSafe) {
  std::string script = MakeScriptBundle();
  // The load may finish before or after the unload, so both outcomes are accepted and the rounds
  // give the timing a chance to vary. What may not happen is a request that never ends or a result
  // with only part of the bytes.
  for (int round = 0; round < 20; ++round) {
    auto bundle = OpenBundle(script);
    ASSERT_TRUE(bundle);
    auto pending = bundle->LoadAssetAsync("HotScript.dll.bytes");
    AssetBundle::UnloadAllAssetBundles(true);
    auto request = Wait(pending);
    if (request->result()) {
      EXPECT_EQ(request->result()->bytes.size(), kAssembly.size());
    } else {
      EXPECT_NE(request->error().find("unloaded"), std::string::npos) << request->error();
    }
  }
}

// libzip is opened at the first bundle; a library that cannot be opened is named.
TEST(ZipLibrary, OpensTheSystemLibraryAndNamesAMissingOne) {
  EXPECT_TRUE(bundles::ZipLibrary::Get().ok()) << bundles::ZipLibrary::Get().error();
  auto missing = bundles::ZipLibrary::Open("libzip-absent.so.4");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("libzip-absent.so.4"), std::string::npos) << missing.error();
}

}  // namespace
