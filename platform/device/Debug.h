#pragma once
// The engine log: Log, LogWarning, LogError and LogException from any thread, one switch that turns
// all of it on or off, and sinks that receive every message (the console by default; tests add a
// LogCapture).

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

std::string_view LogTypeName(LogType type);

struct LogEntry {
  LogType type;
  std::string message;
};

class Debug {
 public:
  using Sink = std::function<void(LogType, std::string_view)>;

  static void Log(std::string_view message) { Write(LogType::Log, message); }
  static void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
  static void LogError(std::string_view message) { Write(LogType::Error, message); }
  // An error caught by a guard (a throwing queued action, routine step or callback).
  static void LogException(std::string_view message) { Write(LogType::Exception, message); }

  static void Write(LogType type, std::string_view message);

  // The engine's log switch; when off, no sink receives anything.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  // Console output of every message (on by default).
  static void SetConsoleEnabled(bool enabled);

  // Sinks are called under the log's lock, in the order added; they must not log themselves.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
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
