// gameshell is killed (SIGKILL) at random moments of a resource update of sixty files, a hundred
// times. After each kill every file under its real name is a whole old or new version and the
// stored manifest is either the old state (none) or the whole new manifest with every new file in
// place; a last start reaches "RunGame" with every file equal to the new manifest's entries and no
// temporary file left behind.

#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/storage/AtomicFile.h"
#include "tests/e2e_road/RoadSupport.h"
#include "tests/storage/TempFolder.h"
#include "tests/tools/CrashLanes.h"

namespace roadtest {
namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;
using testing_support::GameshellCommand;
using testing_support::ReadFile;
using testing_support::TempFolder;

constexpr int kUpdatedFiles = 60;
constexpr int kKills = 100;
// Runs side by side, each on its own data folder, so that the kills fit in a short test.
constexpr int kLanes = 4;
// Somewhat longer than a whole update of the sixty files (about twenty files a second), so that
// some kills also fall after the manifest is stored.
constexpr int kLongestDelayMs = 3500;
constexpr int kTimeLimitSeconds = 30;

SourceFiles RandomFiles(uint32_t seed) {
  std::mt19937 random(seed);
  SourceFiles files = {{"relation.txt", "relation " + std::to_string(seed)},
                       {"mainbundle/main.txt", "main " + std::to_string(seed)}};
  for (int i = 0; i < kUpdatedFiles; ++i) {
    std::string bytes(4096 + random() % (60 * 1024), '\0');
    for (char& byte : bytes)
      byte = static_cast<char>(random());
    files["res" + std::to_string(i) + ".bin"] = bytes;
  }
  return files;
}

struct Versions {
  std::map<std::string, std::string> oldTags;
  std::map<std::string, std::string> newTags;
  std::string newManifest;
};

class Lane {
 public:
  Lane(const Versions& versions, std::string packed, std::string url, std::string data, int seed)
      : versions_(versions),
        packed_(std::move(packed)),
        url_(std::move(url)),
        data_(std::move(data)),
        resources_(data_ + "/1.4.0"),
        random_(seed) {}

  void KillDuringUpdate() {
    ChildProcess shell(GameshellCommand(RoadGameshell(data_, packed_, url_, kTimeLimitSeconds)));
    ASSERT_TRUE(shell.WaitForOutput("state: UpdatingResources")) << shell.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(random_() % kLongestDelayMs));
    shell.Stop(SIGKILL);
    ExpectOldOrNewState();
    if (fs::exists(resources_ + "/version.txt")) {
      // The update ended before the kill (the manifest is stored before the state shows): forget
      // it, so that the next start updates again.
      fs::remove(resources_ + "/version.txt");
    }
  }

  void RunToTheGame() {
    testing_support::ProgramRun run = testing_support::RunProgram(
        GameshellCommand(RoadGameshell(data_, packed_, url_, kTimeLimitSeconds)));
    EXPECT_NE(run.output.find("HotScript: RunGame"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(resources_ + "/version.txt"), versions_.newManifest);
    for (const auto& [key, tag] : versions_.newTags)
      EXPECT_EQ(Sha256OfFile(resources_ + "/" + key), tag) << key;
    for (const auto& entry : fs::directory_iterator(resources_))
      EXPECT_FALSE(engine::IsTemporaryFileName(entry.path().filename().string()))
          << entry.path() << " left behind";
  }

 private:
  void ExpectOldOrNewState() const {
    bool stored = fs::exists(resources_ + "/version.txt");
    if (stored) {
      ASSERT_EQ(ReadFile(resources_ + "/version.txt"), versions_.newManifest)
          << "the stored manifest is not whole";
    }
    for (const auto& [key, newTag] : versions_.newTags) {
      std::string tag = Sha256OfFile(resources_ + "/" + key);
      if (stored) {
        ASSERT_EQ(tag, newTag) << key << ": the manifest was stored before this file";
      } else {
        ASSERT_TRUE(tag == newTag || tag == versions_.oldTags.at(key))
            << key << " is neither its old nor its new version";
      }
    }
  }

  const Versions& versions_;
  std::string packed_;
  std::string url_;
  std::string data_;
  std::string resources_;
  std::mt19937 random_;
};

TEST(UpdateCrashTest, KilledUpdatesLeaveWholeFilesAndARestartFinishesThem) {
  TempFolder folder;
  std::string message;
  ASSERT_TRUE(
      PackResources(folder.File("old-source"), RandomFiles(1), folder.File("packed"), 3, message))
      << message;
  ASSERT_TRUE(
      PackResources(folder.File("new-source"), RandomFiles(2), folder.File("newer"), 4, message))
      << message;
  Versions versions{ManifestTags(ReadFile(folder.File("packed/version.txt"))),
                    ManifestTags(ReadFile(folder.File("newer/version.txt"))),
                    ReadFile(folder.File("newer/version.txt"))};
  ASSERT_GE(versions.newTags.size(), static_cast<size_t>(kUpdatedFiles));
  Devserver server(folder.File("packed"), folder.File("newer"));
  ASSERT_FALSE(server.url().empty()) << "devserver did not start";

  testing_support::RunCrashLanes(
      kLanes, kKills,
      [&](int lane) {
        return Lane(versions, folder.File("packed"), server.url(),
                    folder.File("data" + std::to_string(lane)), 100 + lane);
      },
      &Lane::KillDuringUpdate, &Lane::RunToTheGame);
}

}  // namespace
}  // namespace roadtest
