/*
 * Stamps messages with the local time and passes them to the engine's log while the switch is on.
 */
#include "framework/LogManager.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <string>

namespace kv::LogSystem {
namespace {

std::string LocalTimeText() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  // Taken from the same clock reading as the seconds; the padding below prints 7 ms as 007.
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  std::ostringstream text;
  text << std::put_time(&local, "%Y-%m-%d %H:%M:%S") << ':' << std::setw(3) << std::setfill('0')
       << millis;
  return text.str();
}

}  // namespace

void LogManager::Write(engine::LogType type, std::string_view msg) {
  if (!m_IsLog) return;
  engine::Debug::Write(type, std::string(msg) + "\n" + LocalTimeText());
}

}  // namespace kv::LogSystem
