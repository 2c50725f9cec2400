// A resource folder that cannot be written with an update pending: every pass fails to store its
// files, the pass retries as often as it may (three retry passes) and then waits on the
// network-error panel with the cause reported; nothing is fetched again until the button is
// pressed.

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/update/UpdateFixture.h"

namespace updatetest {
namespace {

namespace fs = std::filesystem;

constexpr int kRemote = 4;

class ReadOnlyFolderTest : public UpdateFixture {
 public:
  ReadOnlyFolderTest() {
    SetLocalEntries({{"a.bin", "old tag"}, {"b.bin", "old tag"}});
    ServeRemote(kRemote, {{"a.bin", std::nullopt}, {"b.bin", std::nullopt}});
  }
  ~ReadOnlyFolderTest() override {
    if (mounted_) ::umount(ResourceFile("").c_str());
    fs::permissions(ResourceFile(""), fs::perms::owner_all, fs::perm_options::add);
  }

  // Makes the resource folder read-only: a read-only bind mount of itself for root (whom
  // permissions do not stop), its permissions otherwise. False when neither keeps a file out.
  bool MakeReadOnly() {
    std::string folder = ResourceFile("");
    if (::geteuid() == 0) {
      mounted_ =
          ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
          ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    } else {
      fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    }
    std::ofstream probe(ResourceFile("probe"));
    return !probe.is_open();
  }

 private:
  bool mounted_ = false;
};

TEST_F(ReadOnlyFolderTest, EveryPassEndsAfterTheRetriesWithTheCauseReported) {
  if (!MakeReadOnly()) GTEST_SKIP() << "the resource folder cannot be made read-only here";
  StartLauncher();
  ASSERT_TRUE(RunUntil([&] { return NetworkErrorShown(); }));
  EXPECT_EQ(launcher().state(), LauncherState::UpdatingResources);
  EXPECT_EQ(log.Count("所有资源copy完成1"), 4u);
  EXPECT_EQ(Fetches(kRemote, "a.bin"), 4);
  EXPECT_EQ(Fetches(kRemote, "b.bin"), 4);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].what, "file not stored");
  // The two files are fetched side by side: either can be the first one refused.
  EXPECT_TRUE(failures[0].file == ResourceFile("a.bin") ||
              failures[0].file == ResourceFile("b.bin"))
      << failures[0].file;
  EXPECT_NE(failures[0].systemError.find("Read-only file system") == std::string::npos &&
                failures[0].systemError.find("Permission denied") == std::string::npos,
            true)
      << failures[0].systemError;

  RunFor(10);  // the panel waits: nothing more is fetched
  EXPECT_EQ(Fetches(kRemote, "a.bin"), 4);
  EXPECT_EQ(log.Count("所有资源copy完成1"), 4u);
  EXPECT_EQ(testing_support::ReadFile(ResourceFile("a.bin")), LocalContents("a.bin"));

  ClickRetry();  // one more series of four passes
  ASSERT_TRUE(RunUntil([&] { return NetworkErrorShown(); }));
  EXPECT_EQ(Fetches(kRemote, "a.bin"), 8);
  EXPECT_EQ(failures.size(), 2u);
}

}  // namespace
}  // namespace updatetest
