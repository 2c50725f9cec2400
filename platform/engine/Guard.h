#pragma once
// RunGuarded: runs one callback inside its own guard; an error it raises is written to the engine
// log as an exception and the caller goes on with the next one.

#include <exception>
#include <string>
#include <utility>

#include "platform/device/Debug.h"

namespace engine {

void LogCaughtException(std::exception_ptr error);

template <class F>
bool RunGuarded(F&& callback) {
  try {
    std::forward<F>(callback)();
    return true;
  } catch (...) {
    LogCaughtException(std::current_exception());
    return false;
  }
}

}  // namespace engine
