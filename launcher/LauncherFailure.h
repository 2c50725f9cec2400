#pragma once
// Why a step of the launcher's road failed, for the report of a run: the state the road was in,
// what failed, and the URL, HTTP status, file and system error involved where there is one.

#include <string>

#include "config/LauncherState.h"

struct LauncherFailure {
  LauncherState state = LauncherState::Waking;
  std::string what{};         // "connection error", "HTTP status", "unreadable reply", ...
  std::string url{};          // the request's URL, when a request failed
  long httpStatus = 0;        // the answer's status; 0 when no answer came
  std::string file{};         // the local file involved, when one was
  std::string systemError{};  // the transport's or the system's own error text

  // One line naming every part that is set: "what: url U, HTTP status N, file F, error E".
  std::string Describe() const;
};
