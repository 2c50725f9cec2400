#pragma once
// The shell's one background executor, owned by the shell context: a set of threads that lanes add
// to, and a timer service. A Lane runs its jobs on the executor's threads, at most `width` at once,
// in the order posted (a lane of width 1 is serial). Each lane brings its own threads, so a lane
// whose jobs block never holds back another lane. A lane adds its threads as its jobs first need
// them.
//
// At the end of the context the executor stops: running jobs finish, jobs and timers not yet
// started are dropped, and every thread is joined.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace base {

class Executor {
 public:
  Executor();
  ~Executor();
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;

  // Any thread. Runs `done` on an executor thread once `delay` has passed (never, when the
  // executor stops first).
  void After(std::chrono::milliseconds delay, std::function<void()> done);

  // Stops and joins every thread; later posts are dropped.
  void Stop();

 private:
  friend class Lane;
  struct State;
  void AddThreads(int count);
  void Post(std::function<void()> job);

  std::unique_ptr<State> state_;
};

class Lane {
 public:
  // A lane of up to `width` threads on the current context's executor, added as jobs need them.
  explicit Lane(int width);
  Lane(const Lane&) = delete;
  Lane& operator=(const Lane&) = delete;

  // Any thread.
  void Post(std::function<void()> job);
  int width() const { return width_; }

 private:
  void Drain();

  Executor& executor_;
  const int width_;
  std::mutex mutex_;
  std::deque<std::function<void()>> jobs_;
  int draining_ = 0;
  int threads_ = 0;  // executor threads this lane added
};

}  // namespace base
