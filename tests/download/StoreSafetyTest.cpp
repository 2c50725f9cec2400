// What a download pass refuses to store, and how it stores the rest: names from the manifest stay
// inside the resource folder, files are replaced whole, SHA-256 tags are checked, and a file that
// cannot be written counts as failed without stopping the pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "tests/download/DownloadFixture.h"
#include "tests/framework/Eventually.h"
#include "tests/storage/TempFolder.h"

namespace downloadtest {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

class StoreSafetyTest : public DownloadFixture {
 protected:
  void SetUp() override { StartForPasses(); }

  void Download(std::vector<ABData> entries) {
    DownloadFixture::Download(std::move(entries), [this] { ++completions; });
  }

  // Directory iteration has no set order, so the names are sorted to compare with literal lists.
  // Subfolders are listed too, which is how the data folder yields "1.4.0".
  std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  int completions = 0;
};

class UnsafeNameTest : public StoreSafetyTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnsafeNameTest, IsNeverFetchedNorWrittenAndCountsAsFailed) {
  const std::string& name = GetParam();
  ABData good = Served("good.bin", 300);
  ABData unsafe{BaseUrl(), name, 300, std::nullopt};
  Download({unsafe, good});

  // Counted as failed: the pass ends and retries it.
  ASSERT_TRUE(AwaitLog("重新下载失败的包"));
  EXPECT_TRUE(log.Contains("manifest entry name \"" + name + "\" is not a plain file name"));
  EXPECT_EQ(Fetched(), std::vector<std::string>{"/res/good.bin"});
  EXPECT_EQ(FilesIn(ResourceFolder()), std::vector<std::string>{"good.bin"});
  EXPECT_EQ(FilesIn(DataFolder()), (std::vector<std::string>{"1.4.0", "prefs"}));
  if (fs::path(name).is_absolute()) {
    EXPECT_FALSE(fs::exists(name));
  }
  EXPECT_EQ(completions, 0);
}

INSTANTIATE_TEST_SUITE_P(Names, UnsafeNameTest,
                         ::testing::Values("sub/file.bin", "../outside.bin", "..", ".", "",
                                           "back\\slash.bin", "/tmp/gameshell-absolute.bin"));

class ReservedNameTest : public StoreSafetyTest,
                         public ::testing::WithParamInterface<std::string> {};

// The folder's manifest is stored only after every file of an update, and names of the writer's
// temporary files are deleted at the next start: a pass never stores under them.
TEST_P(ReservedNameTest, IsLeftOutOfThePassWhichEndsWithoutIt) {
  const std::string& name = GetParam();
  ABData reserved = Served(name, 300);
  ABData good = Served("good.bin", 300);
  WriteFile(ResourceFile("version.txt"), "stored manifest");
  Download({reserved, good});

  ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
  EXPECT_TRUE(log.Contains("manifest entry name \"" + name + "\" is reserved"));
  EXPECT_EQ(Fetched(), std::vector<std::string>{"/res/good.bin"});
  EXPECT_EQ(FilesIn(ResourceFolder()), (std::vector<std::string>{"good.bin", "version.txt"}));
  EXPECT_EQ(ReadFile(ResourceFile("version.txt")), "stored manifest");
}

INSTANTIATE_TEST_SUITE_P(Names, ReservedNameTest,
                         ::testing::Values("version.txt", ".good.bin.0123abcd.partial"));

struct TagCase {
  const char* label;
  std::optional<std::string> tag;  // from the served bytes; "{sha}" / "{SHA}" stand for its hash
  bool first_answer_tampered;
  // True when the first answer must be refused and the file requested a second time.
  bool retried;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing case.
void PrintTo(const TagCase& c, std::ostream* out) {
  *out << c.label;
}

class TagTest : public StoreSafetyTest, public ::testing::WithParamInterface<TagCase> {};

// The file under its real name is the old one until the checked new one replaces it.
TEST_P(TagTest, Sha256TagsAreCheckedBeforeStoringOtherTagsAreOpaque) {
  const TagCase& c = GetParam();
  ABData entry = Served("tagged.bin", 4096);
  std::string sha = *entry.hashCode;
  entry.hashCode = c.tag;
  if (c.tag == "{sha}") entry.hashCode = sha;
  if (c.tag == "{SHA}") {
    std::transform(sha.begin(), sha.end(), sha.begin(), ::toupper);
    entry.hashCode = sha;
  }
  WriteFile(ResourceFile("tagged.bin"), "old version");
  if (c.first_answer_tampered) server.Plan(Path("tagged.bin"), {{200, "tampered bytes"}});
  Download({entry});

  ASSERT_TRUE(AwaitLog("所有资源copy完成1"));
  if (c.retried) {
    EXPECT_TRUE(log.Contains("does not match its manifest's SHA-256"));
    EXPECT_EQ(ReadFile(ResourceFile("tagged.bin")), "old version");
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    EXPECT_EQ(RequestsOf("tagged.bin"), 2);
    EXPECT_EQ(ReadFile(ResourceFile("tagged.bin")), Contents("tagged.bin", 4096));
  } else {
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    EXPECT_EQ(log.Count("重新下载失败的包"), 0u);
    EXPECT_EQ(ReadFile(ResourceFile("tagged.bin")),
              c.first_answer_tampered ? "tampered bytes" : Contents("tagged.bin", 4096));
  }
  EXPECT_EQ(FilesIn(ResourceFolder()), std::vector<std::string>{"tagged.bin"});
}

// The 64 'z' characters have the length of a SHA-256 but are not hex, so that tag is opaque and
// the tampered answer is kept. Labels become test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Tags, TagTest,
                         ::testing::Values(TagCase{"MatchingSha", "{sha}", false, false},
                                           TagCase{"MatchingUppercaseSha", "{SHA}", false, false},
                                           TagCase{"ShaOfOtherBytes", "{sha}", true, true},
                                           TagCase{"OpaqueTag", "v7", true, false},
                                           TagCase{"SixtyFourNonHex", std::string(64, 'z'), true,
                                                   false},
                                           TagCase{"NoTag", std::nullopt, true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StoreSafetyTest, AFileThatCannotBeWrittenCountsAsFailedAndThePassGoesOn) {
  std::vector<ABData> entries = {Served("first.bin", 100), Served("blocked.bin", 100),
                                 Served("last.bin", 100)};
  fs::create_directories(ResourceFile("blocked.bin"));  // a folder in the file's place
  Download(entries);

  ASSERT_TRUE(AwaitLog("所有资源copy完成1"));
  EXPECT_TRUE(log.Contains(ResourceFile("blocked.bin")));
  EXPECT_EQ(ReadFile(ResourceFile("first.bin")), Contents("first.bin", 100));
  EXPECT_EQ(ReadFile(ResourceFile("last.bin")), Contents("last.bin", 100));
  ASSERT_TRUE(AwaitLog("重新下载失败的包"));
  EXPECT_TRUE(log.Contains("ToDownloadAsset GET url = " + BaseUrl() + "/blocked.bin"));

  fs::remove(ResourceFile("blocked.bin"));
  ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
  EXPECT_EQ(ReadFile(ResourceFile("blocked.bin")), Contents("blocked.bin", 100));
}

TEST_F(StoreSafetyTest, StoredFilesReplaceOldOnesWholeAndLeaveNoTemporaryFile) {
  std::vector<ABData> entries = ServedEntries(20, 64 * 1024);
  // Every second entry, file1, file3 and so on to file19, has an old file, so the pass both
  // replaces and creates. Leftover old content or a partial write would show in the comparison
  // below.
  for (int i = 0; i < 20; i += 2)
    WriteFile(ResourceFile(entries[i].name), "older and shorter");
  Download(entries);

  ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
  std::vector<std::string> names = FilesIn(ResourceFolder());
  EXPECT_EQ(names.size(), 20u);
  for (const std::string& name : names)
    EXPECT_FALSE(engine::IsTemporaryFileName(name)) << name;
  for (const ABData& entry : entries)
    EXPECT_EQ(ReadFile(ResourceFile(entry.name)), Contents(entry.name, 64 * 1024));
}

TEST(WriteAsyncTest, ReportsOnAPoolThreadWhetherTheFileWasStored) {
  testing_support::TempFolder folder;
  fs::create_directories(folder.File("taken"));
  struct Case {
    std::string path;
    std::optional<std::string> sha;
    bool stored;
  };
  std::string bytes = "payload";
  std::vector<Case> cases = {{folder.File("plain"), std::nullopt, true},
                             {folder.File("checked"), Sha256Of(bytes), true},
                             {folder.File("mismatch"), Sha256Of("other"), false},
                             {folder.File("taken"), std::nullopt, false},
                             {folder.File("missing/sub"), std::nullopt, false}};
  engine::LogCapture log;
  for (const Case& c : cases) {
    std::atomic<int> result{-1};
    std::atomic<bool> on_caller{false};
    auto caller = std::this_thread::get_id();
    DownloadPass::WriteAsync(c.path, std::vector<uint8_t>(bytes.begin(), bytes.end()), c.sha,
                             [&](std::optional<LauncherFailure> failure) {
                               on_caller = std::this_thread::get_id() == caller;
                               if (failure) {
                                 EXPECT_NE(failure->file, "") << c.path;
                               }
                               result = !failure;
                             });
    ASSERT_TRUE(frameworktest::Eventually([&] { return result >= 0; }));
    EXPECT_EQ(result == 1, c.stored) << c.path;
    EXPECT_FALSE(on_caller);
    EXPECT_EQ(c.stored, fs::is_regular_file(c.path) && ReadFile(c.path) == bytes) << c.path;
  }
  EXPECT_EQ(log.Count("not stored"), 1u);
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_FALSE(engine::IsTemporaryFileName(entry.path().filename().string()));
}

}  // namespace
}  // namespace downloadtest
