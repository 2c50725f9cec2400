// The permission facades answer their fixed values whatever they are asked, before and after
// initialisation and requests.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "services/permissions/PermissionManagers.h"

namespace {

// Asks both permission facades the same questions at different stages and expects constant
// answers. Initialising, requesting, starting location and releasing are called in between to show
// that none of them changes a result. The methods are static, so the tests need no fixture.
TEST(AndroidPermissionManagerTest, NeverInitialisedAndNoPermissionForAnyName) {
  EXPECT_FALSE(AndroidPermissionManager::GetInitState());
  AndroidPermissionManager::Init();
  for (const char* name : {"android.permission.POST_NOTIFICATIONS", "", "Notifications"}) {
    AndroidPermissionManager::TryGetPermission(name);
    EXPECT_FALSE(AndroidPermissionManager::HasPermission(name)) << name;
  }
  EXPECT_FALSE(AndroidPermissionManager::GetInitState());
  AndroidPermissionManager::Release();
  EXPECT_FALSE(AndroidPermissionManager::GetInitState());
}

TEST(IOSPermissionManagerTest, EveryStatusIsNoneAndThereIsNoLocation) {
  using Status = IOSPermissionManager::IOSPermissionStatus;
  // The queries below return plain integers; this ties their -1 to the None status.
  EXPECT_EQ(static_cast<int>(Status::None), -1);
  IOSPermissionManager::Init();
  EXPECT_FALSE(IOSPermissionManager::GetInitStatus());
  const int location = static_cast<int>(IOSPermissionManager::IOSPermissionName::Location);
  // The extremes show that the answer does not depend on the name being in range.
  for (int name : {location, 1, -1, INT_MAX, INT_MIN}) {
    IOSPermissionManager::TryGetPermission(name);
    IOSPermissionManager::TryGetPermissionData(name);
    EXPECT_EQ(IOSPermissionManager::HasPermission(name), -1) << name;
    EXPECT_EQ(IOSPermissionManager::GetPermissionStatus(name), -1) << name;
  }
  // The order matters: the first pass reads before location starts, the second after.
  for (bool started : {false, true}) {
    if (started) IOSPermissionManager::LocationManagerStartLocation();
    // Lies outside the range of real coordinates, so it cannot pass for a position, and a float
    // holds it exactly, which makes the equality check sound.
    EXPECT_EQ(IOSPermissionManager::LocationManagerGetLongitude(), -10000.0f);
    EXPECT_EQ(IOSPermissionManager::LocationManagerGetLatitude(), -10000.0f);
    EXPECT_EQ(IOSPermissionManager::LocationManagerGetLocationStatus(), -1);
  }
  IOSPermissionManager::LocationManagerStopLocation();
  IOSPermissionManager::Release();
  EXPECT_FALSE(IOSPermissionManager::GetInitStatus());
}

}  // namespace
