/*
 * Measures named spans of wall-clock time: StartTimer stores a millisecond stamp under a key in a
 * table kept per shell context, and StopTimer logs the difference and removes the entry.
 */
#include "framework/Utils.h"

#include <chrono>
#include <unordered_map>

#include "platform/base/ShellContext.h"
#include "platform/device/Debug.h"

namespace {

// Start times by key (exact, case-sensitive).
struct TimerTable {
  std::unordered_map<std::string, int64_t> starts;
};

std::unordered_map<std::string, int64_t>& timeStampDictionary() {
  return base::ShellContext::Current().Get<TimerTable>().starts;
}

}  // namespace

void Utils::StartTimer(std::string_view key) {
  if (key.empty()) return;
  timeStampDictionary().insert_or_assign(std::string(key), GetTimeStamp());
}

void Utils::StopTimer(std::string_view key) {
  if (key.empty()) return;
  auto& table = timeStampDictionary();
  auto entry = table.find(std::string(key));
  if (entry == table.end()) return;
  // A start at 1000 and a stop at 1250 log 250ms; the entry then goes, so a second stop logs
  // nothing.
  int64_t elapsed = GetTimeStamp() - entry->second;
  table.erase(entry);
  engine::Debug::Log(std::string(key) + " 耗时 = " + std::to_string(elapsed) + "ms");
}

int64_t Utils::GetTimeStamp() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
