#pragma once
// LogManager: a logger behind its own switch, which is off: nothing is written.

#include <string_view>

#include "platform/device/Debug.h"

namespace kv::LogSystem {

class LogManager {
 public:
  static void Log(std::string_view msg) { Write(engine::LogType::Log, msg); }
  static void LogWarning(std::string_view msg) { Write(engine::LogType::Warning, msg); }
  static void LogError(std::string_view msg) { Write(engine::LogType::Error, msg); }

 private:
  // When on, writes msg, a line break and the local time "yyyy-MM-dd HH:mm:ss:fff".
  static void Write(engine::LogType type, std::string_view msg);

  static inline bool m_IsLog = false;
};

}  // namespace kv::LogSystem
