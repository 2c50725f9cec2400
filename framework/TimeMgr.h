#pragma once
// TimeMgr: an asynchronous wait for the scripts.

#include <future>

namespace Vexa::Core {

class TimeMgr {
 public:
  // A future that becomes ready after delayInMs milliseconds, on the executor's timer thread (or
  // broken, when the shell context ends first). A negative delay is invalid: the future then
  // carries a std::invalid_argument instead of throwing here.
  static std::future<void> Delay(int delayInMs);
};

}  // namespace Vexa::Core
