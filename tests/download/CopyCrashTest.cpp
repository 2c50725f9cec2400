// gameshell is killed (SIGKILL) at random moments while it copies the packed resources into a new
// resource folder, a hundred times. A file under its real name is always a whole packed original;
// a last run to the end of the copy leaves every file equal to its original and no temporary file.

#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "tests/net/LoopbackServer.h"
#include "tests/storage/TempFolder.h"
#include "tests/tools/ChildProcess.h"
#include "tests/tools/CrashLanes.h"
#include "tests/tools/GameshellCommand.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

constexpr int kPackedFiles = 60;
constexpr int kKills = 100;
// Runs side by side, each on its own data folder, so that the kills fit in a short test.
constexpr int kLanes = 4;
// Longer than a whole copy of the packed folder (two frames per file at 60 frames a second).
constexpr int kLongestDelayMs = 2000;

std::string PackResources(const TempFolder& folder) {
  std::mt19937 random(7);
  std::string source = folder.File("source");
  for (int i = 0; i < kPackedFiles; ++i) {
    std::string bytes(1000 + random() % (96 * 1024), '\0');
    for (char& byte : bytes)
      byte = static_cast<char>(random());
    WriteFile(source + "/res" + std::to_string(i) + ".bin", bytes);
  }
  WriteFile(source + "/hotscriptdll/HotScript.dll.bytes", "script assembly");
  std::string packed = folder.File("packed");
  testing_support::ProgramRun run =
      testing_support::RunProgram({PACKRES_PROGRAM, "--source", source, "--output", packed});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  return packed;
}

class Lane {
 public:
  Lane(const std::string& packed, const std::string& data, int seed)
      : packed_(packed), data_(data), resources_(data + "/1.4.0"), random_(seed) {}

  std::unique_ptr<ChildProcess> StartShell() const {
    return std::make_unique<ChildProcess>(
        testing_support::GameshellCommand({.program = GAMESHELL_PROGRAM,
                                           .data = data_,
                                           .packed = packed_,
                                           .server = unreachable_.base(),
                                           .device_id = "copy-crash-device",
                                           .time_limit_seconds = 20}));
  }

  void KillDuringCopy() {
    auto shell = StartShell();
    ASSERT_TRUE(shell->WaitForOutput("state: CopyingPacked")) << shell->Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(random_() % kLongestDelayMs));
    shell->Stop(SIGKILL);
    // The copy may have ended (and been remembered) just before the kill, even before the state
    // line was written: forget it, so the next run copies again.
    fs::remove(data_ + "/prefs.json");
    ExpectOnlyWholeFiles();
  }

  void RunToEndOfCopy() {
    auto shell = StartShell();
    ASSERT_TRUE(shell->WaitForOutput("state: CheckingVersion")) << shell->Output();
    shell->Stop(SIGKILL);
    for (const auto& entry : fs::directory_iterator(packed_)) {
      std::string name = entry.path().filename().string();
      if (name == "version.txt") continue;
      EXPECT_TRUE(ReadFile(resources_ + "/" + name) == ReadFile(entry.path())) << name;
    }
    for (const auto& entry : fs::directory_iterator(resources_))
      EXPECT_FALSE(engine::IsTemporaryFileName(entry.path().filename().string()))
          << entry.path() << " left behind";
  }

 private:
  // Every file under its real name is its packed original; temporary files may stay.
  void ExpectOnlyWholeFiles() const {
    if (!fs::exists(resources_)) return;
    for (const auto& entry : fs::directory_iterator(resources_)) {
      std::string name = entry.path().filename().string();
      if (engine::IsTemporaryFileName(name)) continue;
      std::string stored = ReadFile(entry.path());
      std::string original = ReadFile(packed_ + "/" + name);
      ASSERT_TRUE(stored == original)
          << name << " is not whole: " << stored.size() << " of " << original.size() << " bytes";
    }
  }

  std::string packed_;
  std::string data_;
  std::string resources_;
  std::mt19937 random_;
  testing_support::RefusingPort unreachable_;
};

TEST(CopyCrashTest, KilledCopiesLeaveWholeFilesAndARestartFinishesThem) {
  TempFolder folder;
  std::string packed = PackResources(folder);
  ASSERT_FALSE(HasFailure());

  testing_support::RunCrashLanes(
      kLanes, kKills,
      [&](int lane) {
        return Lane(packed, folder.File("data" + std::to_string(lane)), 1000 + lane);
      },
      &Lane::KillDuringCopy, &Lane::RunToEndOfCopy);
}

}  // namespace
