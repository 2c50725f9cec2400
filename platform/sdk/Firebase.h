#pragma once
// In-process stand-in of the analytics SDK: the asynchronous check-and-fix of its dependencies,
// whose continuation runs on a worker thread of the SDK, and analytics events with one double
// parameter, recorded.

#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/Delivery.h"

namespace sdk {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
std::string StatusName(DependencyStatus status);

// The check's end: a status, or (faulted) an error instead of one.
struct DependencyCheck {
  bool faulted = false;
  DependencyStatus status = DependencyStatus::Available;
};

struct FirebaseScript {
  // Succeed: the status below; Fail: the check faults; Hold: waits for ReleaseHeld; Delay: the
  // status after the delay.
  Answer check = Answer::Succeed;
  DependencyStatus status = DependencyStatus::Available;
};

struct FirebaseEvent {
  std::string name;
  std::string parameter;
  double value = 0;
};

class Firebase {
 public:
  // `continuation` runs on a worker thread of the SDK, never the caller's.
  static void CheckAndFixDependenciesAsync(
      std::function<void(const DependencyCheck&)> continuation);
  static void LogEvent(const std::string& name, const std::string& parameter, double value);

  static FirebaseScript& Script();
  static std::vector<FirebaseEvent> LoggedEvents();
  static int Checks();
  static void ReleaseHeld();
  // Waits until every started continuation has run.
  static void Settle();
};

}  // namespace sdk
