#pragma once
// The launcher scene on the virtual clock, against a real version service on loopback. Each test
// gets fresh folders for the persistent data and the packed resources (with a packed manifest of
// resource version 3), a preferences file that marks the packed resources as copied, and a device
// run of app version 1.4.0 with logging on; it adjusts what it needs and calls StartLauncher().

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "launcher/CheckUpdate.h"
#include "platform/device/Application.h"
#include "tests/launcher/VersionService.h"
#include "tests/storage/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace launchertest {

inline constexpr const char* kDeviceId = "device-under-test";
inline constexpr int kPackedResVersion = 3;

struct ManifestFields {
  int resVersion = kPackedResVersion;
  std::string packageId = "kovintrelHuawei";
  std::string packageName = "com.test.launcher";
  std::string appVersion = "1.4.0";
  std::vector<std::string> entries = {"zeta", "mainbundle", "alpha"};
};
std::string Manifest(const ManifestFields& fields = {});

// A version reply that lets the road go on to the resource check with the packed version.
nlohmann::json GoodReplyData(const std::string& cdn_base);
std::string ReplyText(const nlohmann::json& data);

// Shaped Arabic, as the launcher shows it.
std::u16string Shaped(const char* arabic);

class LauncherFixture : public testsupport::EngineFixture {
 protected:
  LauncherFixture();

  // Builds the launcher scene with `device` and lets the launcher wake.
  void StartLauncher();
  CheckUpdate& launcher();

  // Runs frames until `done` holds; requests run in real time, so this gives up after ten seconds
  // of real time rather than counting engine time.
  bool Await(const std::function<bool()>& done);
  bool AwaitState(LauncherState state);
  // Until the road stops at a ban, a forced update, a resource update or the script load.
  bool AwaitRoadEnd();
  bool AwaitLog(const std::string& text, size_t count = 1);
  // Runs frames for this much engine time.
  void RunFor(double seconds);

  // Text shown by the toast now; empty when the toast is hidden or was never made.
  std::u16string ToastText() const;
  std::string StoredManifestPath() const;
  std::string VersionPath() const { return VersionService::kCheckVersionPath; }
  bool LoggedError(const std::string& text) const;

  VersionService service;
  testing_support::TempFolder data;
  testing_support::TempFolder packed;
  engine::DeviceSettings device;
  std::vector<LauncherState> states;
};

}  // namespace launchertest
