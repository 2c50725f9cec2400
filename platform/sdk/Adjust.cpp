/*
 * Records each start and event in a store that belongs to the current ShellContext, behind one
 * mutex, and hands the records back as copies.
 */
#include "platform/sdk/Adjust.h"

#include <mutex>

#include "platform/base/ShellContext.h"

namespace sdk {
namespace {

struct AdjustRecord {
  std::mutex mutex;
  std::vector<AdjustConfig> starts;
  std::vector<AdjustEvent> events;
};

AdjustRecord& Record() {
  return base::ShellContext::Current().Get<AdjustRecord>();
}

}  // namespace

void Adjust::Start(const AdjustConfig& config) {
  std::lock_guard lock(Record().mutex);
  Record().starts.push_back(config);
}

void Adjust::TrackEvent(const AdjustEvent& event) {
  std::lock_guard lock(Record().mutex);
  Record().events.push_back(event);
}

std::vector<AdjustConfig> Adjust::Starts() {
  std::lock_guard lock(Record().mutex);
  // The copy is made before the lock is released, so the caller can read it while other threads go
  // on recording.
  return Record().starts;
}

std::vector<AdjustEvent> Adjust::TrackedEvents() {
  std::lock_guard lock(Record().mutex);
  return Record().events;
}

void Adjust::Reset() {
  std::lock_guard lock(Record().mutex);
  Record().starts.clear();
  Record().events.clear();
}

std::string EnvironmentName(AdjustEnvironment environment) {
  // Any value other than Sandbox is named "production".
  return environment == AdjustEnvironment::Sandbox ? "sandbox" : "production";
}

}  // namespace sdk
