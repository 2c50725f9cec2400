#include "platform/base/Log.h"

#include "platform/base/ShellContext.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace base {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, LogSink>> sinks;
  ErrorSink errors;
  int next_id = 1;
  std::atomic<bool> enabled{true};
  std::atomic<bool> console{true};
};

LogState& State() {
  return ShellContext::Current().Get<LogState>();
}

// SHELL_LOG_TAP=FILE (set by the test runner): every message given to the log, whatever the
// switches say, is also appended to FILE, so that the logs of a whole run of many programs can be
// scanned at once. One write per message; the file stays open for the life of the process.
class LogTap {
 public:
  LogTap() {
    if (const char* path = std::getenv("SHELL_LOG_TAP")) {
      fd_ = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    }
  }

  void Write(LogType type, std::string_view message) const {
    if (fd_ < 0) return;
    std::string line = "[" + std::string(LogTypeName(type)) + "] ";
    line.append(message).append("\n");
    [[maybe_unused]] const ssize_t written = ::write(fd_, line.data(), line.size());
  }

 private:
  int fd_ = -1;
};

const LogTap& Tap() {
  static const LogTap tap;
  return tap;
}

void PrintLine(LogType type, std::string_view message) {
  std::string_view name = LogTypeName(type);
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace

std::string_view LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log:
      return "Log";
    case LogType::Warning:
      return "Warning";
    case LogType::Error:
      return "Error";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

void Log::Write(LogType type, std::string_view message) {
  Tap().Write(type, message);
  LogState& state = State();
  if (!state.enabled.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(state.mutex);
  if (state.console.load(std::memory_order_relaxed)) PrintLine(type, message);
  for (auto& [id, sink] : state.sinks)
    sink(type, message);
}

void Log::SetEnabled(bool enabled) {
  State().enabled = enabled;
}

bool Log::IsEnabled() {
  return State().enabled;
}

void Log::SetConsoleEnabled(bool enabled) {
  State().console = enabled;
}

bool Log::IsConsoleEnabled() {
  return State().console;
}

int Log::AddSink(LogSink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  int id = state.next_id++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetErrorSink(ErrorSink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.errors = std::move(sink);
}

void ReportError(std::string_view message) {
  LogState& state = State();
  if (state.enabled.load(std::memory_order_relaxed)) return Log::Write(LogType::Error, message);
  Tap().Write(LogType::Error, message);
  std::lock_guard lock(state.mutex);
  if (state.errors) {
    state.errors(message);
  } else {
    PrintLine(LogType::Error, message);
  }
}

}  // namespace base
