/*
 * Sends each log message to stderr and to the registered sinks while holding one mutex, so
 * messages from different threads do not interleave. LogCapture registers itself as a sink for its
 * lifetime and stores copies under a mutex of its own. The log's mutex is therefore taken before
 * the capture's, and code holding the capture's mutex must not log.
 */
#include "platform/device/Debug.h"

#include <atomic>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Debug::Sink>> sinks;
  // Ids only go up, so removing an old id again cannot hit a sink added later.
  int next_id = 1;
  std::atomic<bool> enabled{true};
  std::atomic<bool> console{true};
};

LogState& State() {
  static LogState state;
  return state;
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

void Debug::Write(LogType type, std::string_view message) {
  LogState& state = State();
  // Tested before locking, so a disabled log costs no lock. A message already past this test is
  // still delivered if the switch goes off meanwhile.
  if (!state.enabled.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(state.mutex);
  if (state.console.load(std::memory_order_relaxed)) {
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogTypeName(type).size()),
                 LogTypeName(type).data(), static_cast<int>(message.size()), message.data());
  }
  for (auto& [id, sink] : state.sinks)
    sink(type, message);
}

void Debug::SetEnabled(bool enabled) {
  State().enabled = enabled;
}
bool Debug::IsEnabled() {
  return State().enabled;
}
void Debug::SetConsoleEnabled(bool enabled) {
  State().console = enabled;
}

int Debug::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  int id = state.next_id++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Debug::RemoveSink(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

// sink_id_ is declared last in the class, so mutex_ and entries_ already exist when another
// thread's message reaches the new sink.
LogCapture::LogCapture()
    : sink_id_(Debug::AddSink([this](LogType type, std::string_view message) {
        std::lock_guard lock(mutex_);
        entries_.push_back({type, std::string(message)});
      })) {}

LogCapture::~LogCapture() {
  // Waits for a Write in progress on another thread; afterwards no message can reach this object.
  Debug::RemoveSink(sink_id_);
}

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::Messages() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> messages;
  for (const auto& entry : entries_)
    messages.push_back(entry.message);
  return messages;
}

// A message counts once however often it holds `text`, and an empty `text` matches all of them.
size_t LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  size_t count = 0;
  for (const auto& entry : entries_)
    count += entry.message.find(text) != std::string::npos;
  return count;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
