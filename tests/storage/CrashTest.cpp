// A writer process is killed (SIGKILL) at random moments, many times over; after each kill the file
// under its real name must hold one complete version, and the leftovers must be cleaned up.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "platform/device/Debug.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Preferences.h"
#include "tests/storage/TempFolder.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempFolder;

constexpr int kKills = 100;

// Runs `write_once(i)` for i = 1, 2, ... in a child process, which reports each finished write on a
// pipe; the child is killed a random moment after its `writes_before_kill`-th report.
void KillWriterAtRandom(const std::function<void(int)>& write_once, int writes_before_kill,
                        std::mt19937& random) {
  int reports[2];
  ASSERT_EQ(::pipe(reports), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(reports[0]);
    // The child never returns from this loop. It leaves by the kill or by _exit, which skips the
    // exit handlers and stream buffers inherited from the test process.
    for (int i = 1;; ++i) {
      write_once(i);
      char done = 1;
      if (::write(reports[1], &done, 1) != 1) ::_exit(1);
    }
  }
  ::close(reports[1]);
  // With the parent's own write end closed, a child that dies early makes read return 0 instead of
  // blocking, and the assertion reports it.
  for (int i = 0; i < writes_before_kill; ++i) {
    char done;
    ASSERT_EQ(::read(reports[0], &done, 1), 1) << "writer died on its own";
  }
  // The pause is 0 to 2999 microseconds, so the kill can land inside a later write or between two
  // writes.
  std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(reports[0]);
  // A child that had already left through _exit, for example after a failed write, counts as
  // exited and not signalled, and fails here.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(CrashTest, KilledWriterLeavesOldOrNewFile) {
  TempFolder folder;
  const std::string path = folder.File("mainbundle");
  // The versions differ in length (262149 and 307205 bytes), letter and ending, so a cut or mixed
  // file equals neither.
  const std::string versions[2] = {std::string(256 * 1024, 'a') + "end a",
                                   std::string(300 * 1024, 'b') + "end b"};
  ASSERT_TRUE(engine::WriteFileAtomically(path, versions[0]));
  std::mt19937 random(12345);

  for (int kill = 0; kill < kKills; ++kill) {
    auto write_once = [&](int i) {
      if (!engine::WriteFileAtomically(path, versions[i % 2])) ::_exit(2);
    };
    // Waits for 0, 1 or 2 finished writes. With 0 the kill may come before the first write is
    // complete, and the starting version is then a valid result.
    KillWriterAtRandom(write_once, static_cast<int>(random() % 3), random);
    std::string content = ReadFile(path);
    ASSERT_TRUE(content == versions[0] || content == versions[1])
        << "after kill " << kill << ": " << content.size() << " bytes";
    engine::RemoveTemporaryFiles(folder.path());
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "temporary files left after clean-up";
  }
}

TEST(CrashTest, KilledPreferencesWriterLeavesReadablePreferences) {
  TempFolder folder;
  const std::string path = folder.File("prefs.json");
  const std::string filler(64 * 1024, 'p');
  {
    engine::Preferences prefs(path);
    ASSERT_TRUE(prefs.SetString("filler", filler));
    ASSERT_TRUE(prefs.SetString("counter", "0"));
  }
  std::mt19937 random(777);
  int last_counter = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    auto write_once = [&](int i) {
      engine::Preferences prefs(path);
      if (!prefs.SetString("counter", std::to_string(last_counter + i))) ::_exit(2);
    };
    // At least one write must finish, because the counter has to grow. With last_counter at 7 and
    // two reports, 8 and 9 have been stored, so a file still holding 7 fails below.
    KillWriterAtRandom(write_once, 1 + static_cast<int>(random() % 3), random);

    // The capture starts before the file is loaded, so a message about a damaged file is caught.
    engine::LogCapture log;
    engine::Preferences prefs(path);
    ASSERT_TRUE(log.Entries().empty()) << log.Messages().front();
    EXPECT_EQ(prefs.GetString("filler"), filler);
    // A lost key reads as -1, which fails the comparison with last_counter.
    int counter = std::stoi(prefs.GetString("counter", "-1"));
    ASSERT_GT(counter, last_counter) << "after kill " << kill;
    last_counter = counter;
    engine::RemoveTemporaryFiles(folder.path());
  }
}

}  // namespace
