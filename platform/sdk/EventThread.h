#pragma once
// The background thread on which an SDK stand-in delivers its events, one task at a time in the
// order posted. A task posted from inside a task runs after it, never inside it, so a handler that
// asks for more work does not recurse. A delayed task holds back the ones posted after it. Every
// task runs in its own guard.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/sdk/Delivery.h"

namespace sdk {

class EventThread {
 public:
  EventThread() = default;
  // Lets the running task finish, drops the queued ones and joins the thread.
  ~EventThread();
  EventThread(const EventThread&) = delete;
  EventThread& operator=(const EventThread&) = delete;

  // Any thread; the task runs `seconds` after it is posted at the earliest. The thread starts with
  // the first task.
  void Post(Task task, double seconds = 0);
  // Waits until no task is queued or running. Not from a task of this thread.
  void Settle();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  struct Timed {
    std::chrono::steady_clock::time_point due;
    Task task;
  };
  std::deque<Timed> tasks_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace sdk
