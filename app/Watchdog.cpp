#include "app/Watchdog.h"

#include <unistd.h>

#include <chrono>

namespace app {

Watchdog::Watchdog(double seconds, std::function<ExitStatus()> at_limit,
                   std::function<void(ExitStatus)> report)
    : at_limit_(std::move(at_limit)), report_(std::move(report)) {
  thread_ = std::thread([this, seconds] { Wait(seconds); });
}

Watchdog::~Watchdog() {
  Disarm();
  thread_.join();
}

bool Watchdog::Disarm() {
  std::lock_guard lock(mutex_);
  if (fired_) return false;
  disarmed_ = true;
  changed_.notify_all();
  return true;
}

void Watchdog::Wait(double seconds) {
  std::unique_lock lock(mutex_);
  auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  if (changed_.wait_until(lock, limit, [this] { return disarmed_; })) return;
  fired_ = true;
  ExitStatus status = at_limit_();
  report_(status);
  // No destructors and no exit handlers: the main thread may be inside any of them, or hung.
  _exit(static_cast<int>(status));
}

}  // namespace app
