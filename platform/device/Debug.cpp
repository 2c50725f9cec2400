/*
 * Records log messages in memory through a sink that is registered for the lifetime of the object.
 * The sink and the readers share one mutex, and the readers return copies.
 */
#include "platform/device/Debug.h"

namespace engine {

// mutex_ and entries_ are declared before sink_id_, so both exist before the sink can be called.
LogCapture::LogCapture()
    : sink_id_(Debug::AddSink([this](LogType type, std::string_view message) {
        std::lock_guard lock(mutex_);
        entries_.push_back({type, std::string(message)});
      })) {}

LogCapture::~LogCapture() {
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

size_t LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  size_t count = 0;
  // A message counts once however often it contains the text.
  for (const auto& entry : entries_)
    count += entry.message.find(text) != std::string::npos;
  return count;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
