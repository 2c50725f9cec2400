/*
 * Turns a timer on the shell context's executor into a std::future that callers can wait on.
 */
#include "framework/TimeMgr.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/base/Executor.h"
#include "platform/base/ShellContext.h"

namespace Vexa::Core {

std::future<void> TimeMgr::Delay(int delayInMs) {
  // Shared with the timer's lambda, which keeps the promise alive after this call returns; a zero
  // delay also goes through the timer.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> result = done->get_future();
  if (delayInMs < 0) {
    done->set_exception(std::make_exception_ptr(
        std::invalid_argument("TimeMgr.Delay: the delay must not be negative, got " +
                              std::to_string(delayInMs) + " ms")));
    return result;
  }
  base::ShellContext::Current().executor().After(std::chrono::milliseconds(delayInMs),
                                                 [done] { done->set_value(); });
  return result;
}

}  // namespace Vexa::Core
