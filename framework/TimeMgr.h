#pragma once
// TimeMgr: an asynchronous wait for the scripts.

#include <future>

namespace Vexa::Core {

class TimeMgr {
 public:
  // A future that becomes ready after delayInMs milliseconds, on a timer thread. A negative delay
  // is invalid: the future then carries a std::invalid_argument instead of throwing here.
  static std::future<void> Delay(int delayInMs);
};

}  // namespace Vexa::Core
