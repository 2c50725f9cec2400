#pragma once
// Ends the process at a time limit even when the main thread hangs (a script's endless loop): a
// thread that waits for the limit in real time and, unless the run ended first, reports and
// exits at once with the status `at_limit` gives.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "app/ExitStatus.h"

namespace app {

class Watchdog {
 public:
  // `report` is given the status and must only write (it runs on the watchdog's thread while the
  // main thread may hold any lock).
  Watchdog(double seconds, std::function<ExitStatus()> at_limit,
           std::function<void(ExitStatus)> report);
  ~Watchdog();  // calls Disarm()
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // The run ends on its own: the watchdog stands down. False when it already fired (the process
  // is ending).
  bool Disarm();

 private:
  void Wait(double seconds);

  std::function<ExitStatus()> at_limit_;
  std::function<void(ExitStatus)> report_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool disarmed_ = false;
  bool fired_ = false;
  std::thread thread_;
};

}  // namespace app
