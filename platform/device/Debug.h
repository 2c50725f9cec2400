#pragma once
// The engine log: Log, LogWarning, LogError and LogException from any thread, one switch that turns
// all of it on or off, and sinks that receive every message (the console by default; tests add a
// LogCapture). It is the engine's face of the log core in platform/base.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Log.h"

namespace engine {

using base::LogType;
using base::LogTypeName;

struct LogEntry {
  LogType type;
  std::string message;
};

class Debug {
 public:
  using Sink = base::LogSink;

  static void Log(std::string_view message) { Write(LogType::Log, message); }
  static void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
  static void LogError(std::string_view message) { Write(LogType::Error, message); }
  // An error caught by a guard (a throwing queued action, routine step or callback).
  static void LogException(std::string_view message) { Write(LogType::Exception, message); }

  static void Write(LogType type, std::string_view message) { base::Log::Write(type, message); }

  // The game's log switch; when off, no sink receives anything (the shell's own errors still reach
  // the terminal, see base::ReportError).
  static void SetEnabled(bool enabled) { base::Log::SetEnabled(enabled); }
  static bool IsEnabled() { return base::Log::IsEnabled(); }

  // Console output of every message (on by default).
  static void SetConsoleEnabled(bool enabled) { base::Log::SetConsoleEnabled(enabled); }

  // Sinks are called under the log's lock, in the order added; they must not log themselves.
  static int AddSink(Sink sink) { return base::Log::AddSink(std::move(sink)); }
  static void RemoveSink(int id) { base::Log::RemoveSink(id); }
};

// Collects every message written while it lives (thread-safe).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  std::vector<std::string> Messages() const;
  // Number of messages that contain `text`.
  size_t Count(std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  int sink_id_;
};

}  // namespace engine
