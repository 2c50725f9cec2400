#pragma once
// Macro: device facts for the scripts.

#include <string>

#include "platform/device/Application.h"

class Macro {
 public:
  static std::string GetDeviceId() { return engine::SystemInfo::deviceUniqueIdentifier(); }
  static std::string GetModelName() { return engine::SystemInfo::deviceModel(); }
  // No advertising identifier is asked for: the empty text.
  static std::string RequestIDFA() { return std::string(); }
};
