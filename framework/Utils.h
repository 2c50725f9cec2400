#pragma once
// Utils: named stopwatches that log their elapsed time, and the millisecond time stamp. Main
// thread (the stopwatch table has no lock).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Utils {
 public:
  // Starts (or restarts) the stopwatch of `key`; an empty key does nothing.
  static void StartTimer(std::string_view key);
  // Logs "{key} 耗时 = {elapsed}ms" and forgets the stopwatch; an empty or unknown key does
  // nothing.
  static void StopTimer(std::string_view key);
  // Milliseconds since 1970-01-01 00:00:00 UTC, fraction dropped.
  static int64_t GetTimeStamp();
  // No distribution channel is known to the shell: always none.
  static std::optional<std::string> GetChannelId() { return std::nullopt; }
};
