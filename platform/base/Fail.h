#pragma once
// Log-and-return checks for code that reports a fault and carries on. The message is built only
// when the check fails and goes to the shell's error report (Log.h), which reaches the terminal
// whatever the game's log switch says. The message names what failed and with what input.
//
//   FAIL_COND_MSG(!object, "Toast: no text component on " + name);
//   FAIL_COND_V_MSG(size > kLimit, false, "manifest " + path + " is larger than " + limit);
//   return ReportFailure("cannot store " + path + ": " + written.error());  // an Outcome<T>

#include <string>

#include "platform/base/Log.h"
#include "platform/base/Outcome.h"

// When `condition` holds: reports `message` and returns from the calling void function.
#define FAIL_COND_MSG(condition, message) \
  do {                                    \
    if (condition) [[unlikely]] {         \
      ::base::ReportError(message);       \
      return;                             \
    }                                     \
  } while (false)

// When `condition` holds: reports `message` and returns `value`.
#define FAIL_COND_V_MSG(condition, value, message) \
  do {                                             \
    if (condition) [[unlikely]] {                  \
      ::base::ReportError(message);                \
      return value;                                \
    }                                              \
  } while (false)

namespace base {

// Reports `error` and hands it back as the failure of an Outcome.
inline Failure ReportFailure(std::string error) {
  ReportError(error);
  return Fail(std::move(error));
}

// The value, or (reporting the error) `fallback`.
template <class T>
T ValueOrReport(Outcome<T>&& outcome, T fallback) {
  if (outcome) return std::move(outcome).value();
  ReportError(outcome.error());
  return fallback;
}

}  // namespace base
