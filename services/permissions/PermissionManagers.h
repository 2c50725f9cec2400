#pragma once
// The run-time permission facades. In this build every operation does nothing and answers a fixed
// value: never initialised, no permission, no location. Any thread.

#include <string>

class AndroidPermissionManager {
 public:
  enum class AndroidPermissionName { Notifications = 0 };

  static void Init() {}
  static void Release() {}
  static bool GetInitState() { return init; }
  static bool HasPermission(const std::string& /*permissionName*/) { return false; }
  static void TryGetPermission(const std::string& /*permissionName*/) {}

 private:
  static constexpr bool init = false;
};

class IOSPermissionManager {
 public:
  enum class IOSPermissionStatus {
    None = -1,
    WaitPermission = 0,
    HasPermission = 1,
    NoPermission = 2
  };
  enum class IOSPermissionName { Location = 0 };

  static constexpr float kNoCoordinate = -10000.0f;

  static bool GetInitStatus() { return false; }
  static void Init() {}
  static void Release() {}
  static int HasPermission(int /*permissionName*/) { return None(); }
  static void TryGetPermission(int /*permissionName*/) {}
  static void TryGetPermissionData(int /*permissionName*/) {}
  static int GetPermissionStatus(int /*permissionName*/) { return None(); }
  static void LocationManagerStartLocation() {}
  static void LocationManagerStopLocation() {}
  static float LocationManagerGetLongitude() { return kNoCoordinate; }
  static float LocationManagerGetLatitude() { return kNoCoordinate; }
  static int LocationManagerGetLocationStatus() { return None(); }

 private:
  static int None() { return static_cast<int>(IOSPermissionStatus::None); }
};
