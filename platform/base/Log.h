#pragma once
// The log core under every layer: messages from any thread go to the console and to the sinks
// while the game's log switch is on. Sinks and switches belong to the current shell context. The
// shell's own errors (ReportError) are never silenced by that switch: while it is off they still
// reach the terminal through the error sink.

#include <functional>
#include <string_view>

namespace base {

enum class LogType { Log, Warning, Error, Exception };

std::string_view LogTypeName(LogType type);

using LogSink = std::function<void(LogType, std::string_view)>;
// Receives the shell's errors while the game's log switch is off (standard error by default).
using ErrorSink = std::function<void(std::string_view)>;

class Log {
 public:
  static void Write(LogType type, std::string_view message);

  // The game's log switch; when off, neither the console nor any sink receives a message.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  // Console output of every message while the switch is on (on by default).
  static void SetConsoleEnabled(bool enabled);
  static bool IsConsoleEnabled();

  // Sinks are called under the log's lock, in the order added; they must not log themselves.
  static int AddSink(LogSink sink);
  static void RemoveSink(int id);

  // Replaces the error sink; an empty one restores standard error.
  static void SetErrorSink(ErrorSink sink);
};

// The shell's own error report: an error entry in the log while the switch is on, the error sink
// while it is off.
void ReportError(std::string_view message);

}  // namespace base
