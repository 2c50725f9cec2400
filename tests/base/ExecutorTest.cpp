// Lanes on the context's executor: up to their width at once, their threads added as jobs need
// them, and a lane whose jobs block never holds back another.
#include "platform/base/Executor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/base/ShellContext.h"

namespace {

using namespace std::chrono_literals;

int ThreadsOfTheProcess() {
  int count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    ++count;
  return count;
}

// Jobs that wait until the test lets them go, counting how many run at once.
class Gate {
 public:
  std::function<void()> Job() {
    return [this] {
      std::unique_lock lock(mutex_);
      ++running_;
      most_ = std::max(most_, running_);
      changed_.notify_all();
      changed_.wait(lock, [this] { return open_; });
      --running_;
      ++finished_;
      changed_.notify_all();
    };
  }
  // Whether `count` jobs run at the same time within a generous wait.
  bool Running(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 30s, [&] { return running_ == count; });
  }
  bool Finished(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 30s, [&] { return finished_ == count; });
  }
  int Most() {
    std::lock_guard lock(mutex_);
    return most_;
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int running_ = 0;
  int most_ = 0;
  int finished_ = 0;
  bool open_ = false;
};

TEST(Lane, ThreadsComeWithTheJobsUpToTheWidth) {
  base::ShellContext context;
  // ThreadSanitizer starts a helper thread of its own with the program's first thread.
  std::thread([] {}).join();
  const int before = ThreadsOfTheProcess();
  base::Lane lane(4);
  EXPECT_EQ(ThreadsOfTheProcess(), before) << "a lane without jobs has no threads";

  Gate gate;
  lane.Post(gate.Job());
  ASSERT_TRUE(gate.Running(1));
  EXPECT_EQ(ThreadsOfTheProcess(), before + 1);
  for (int i = 0; i < 5; ++i)
    lane.Post(gate.Job());
  ASSERT_TRUE(gate.Running(4));
  EXPECT_EQ(ThreadsOfTheProcess(), before + 4);
  gate.Open();
  ASSERT_TRUE(gate.Finished(6));
  EXPECT_EQ(gate.Most(), 4);
  EXPECT_EQ(ThreadsOfTheProcess(), before + 4) << "the threads stay for later jobs";
}

TEST(Lane, BlockedLaneLeavesAnotherItsThreads) {
  base::ShellContext context;
  base::Lane busy(2);
  base::Lane other(2);
  Gate blocked;
  Gate free;
  for (int i = 0; i < 3; ++i)
    busy.Post(blocked.Job());
  ASSERT_TRUE(blocked.Running(2));
  other.Post(free.Job());
  other.Post(free.Job());
  EXPECT_TRUE(free.Running(2));
  free.Open();
  blocked.Open();
  EXPECT_TRUE(blocked.Finished(3));
  EXPECT_TRUE(free.Finished(2));
}

}  // namespace
