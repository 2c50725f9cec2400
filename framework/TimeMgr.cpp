/*
 * Pairs a promise with an asio timer and returns the future at once; the waits share one pool
 * thread, which starts with the first delay that is not negative.
 */
#include "framework/TimeMgr.h"

#include <asio/steady_timer.hpp>
#include <asio/thread_pool.hpp>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Vexa::Core {
namespace {

asio::thread_pool& TimerThread() {
  static asio::thread_pool thread(1);
  return thread;
}

}  // namespace

std::future<void> TimeMgr::Delay(int delayInMs) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> result = done->get_future();
  if (delayInMs < 0) {
    done->set_exception(std::make_exception_ptr(
        std::invalid_argument("TimeMgr.Delay: the delay must not be negative, got " +
                              std::to_string(delayInMs) + " ms")));
    return result;
  }
  auto timer =
      std::make_shared<asio::steady_timer>(TimerThread(), std::chrono::milliseconds(delayInMs));
  // The handler holds the timer as well as the promise: destroying a steady_timer cancels its
  // wait, so without this capture the future would fail as soon as Delay returned.
  timer->async_wait([timer, done](const std::error_code& error) {
    if (error) {
      done->set_exception(std::make_exception_ptr(std::system_error(error, "TimeMgr.Delay")));
    } else {
      done->set_value();
    }
  });
  return result;
}

}  // namespace Vexa::Core
