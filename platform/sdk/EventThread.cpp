/*
 * Runs posted tasks one by one on a lazily started thread. Post, Settle, Run and the destructor
 * share one mutex and one condition variable, hence notify_all: both the worker and settling
 * callers may be waiting on it.
 */
#include "platform/sdk/EventThread.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/device/Debug.h"

namespace sdk {

EventThread::~EventThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void EventThread::Post(Task task, double seconds) {
  const auto due = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(seconds));
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back({due, std::move(task)});
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

void EventThread::Settle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void EventThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (stopping_) return;
    const auto due = tasks_.front().due;
    // Sleeps until the front task is due, waking early just for a stop. A task posted with 0
    // seconds behind one due in 2 therefore runs after those 2 seconds.
    if (changed_.wait_until(lock, due, [this] { return stopping_; })) return;
    Task task = std::move(tasks_.front().task);
    tasks_.pop_front();
    // Set before unlocking, or Settle could see an empty queue while the task still runs.
    running_ = true;
    lock.unlock();
    try {
      task();
    } catch (const std::exception& error) {
      engine::Debug::LogException(std::string("SDK event handler failed: ") + error.what());
    } catch (...) {
      engine::Debug::LogException("SDK event handler failed");
    }
    // Destroys the captures outside the lock and before Settle can return.
    task = nullptr;
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace sdk
