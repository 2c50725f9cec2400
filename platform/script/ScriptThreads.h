#pragma once
// The managed threads that scripts start, by the script domain they run in: what the unload names
// when some of them do not stop.

#include <cstdint>
#include <string>
#include <vector>

namespace script {

class ScriptThreads {
 public:
  // Follows thread starts, names and ends through Mono's profiler events; at the runtime's start.
  static void Follow();
  // The names of the threads still running in the script domain with this serial ("thread 4242"
  // for an unnamed one).
  static std::vector<std::string> Running(uint64_t domainSerial);
};

}  // namespace script
