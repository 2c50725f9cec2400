/*
 * Tells time in seconds since start_ on the steady clock, which does not jump when the system time
 * is changed.
 */
#include "platform/engine/Clock.h"

#include <thread>

namespace engine {

double RealClock::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void RealClock::SleepUntil(double time) {
  auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(time));
  auto before = std::chrono::steady_clock::now();
  std::this_thread::sleep_until(due);
  // Adds the measured wait, including any oversleeping; a time already past adds almost nothing.
  slept_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
}

}  // namespace engine
