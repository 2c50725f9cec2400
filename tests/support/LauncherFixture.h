#pragma once
// The launcher scene on the virtual clock against a real version service and content server on
// loopback (LauncherServer), for every launcher test. Each test gets fresh folders for the
// persistent data and the packed resources (with a packed manifest of resource version 3), a
// preferences file that marks the packed resources as copied, and a device run of app version
// 1.4.0 with logging on; it adjusts what it needs and calls StartLauncher(). Tests watch the road
// through its state changes, its failures, the log and the scene's user interface.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/App.h"
#include "launcher/CheckUpdate.h"
#include "platform/device/Application.h"
#include "tests/storage/TempFolder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LauncherServer.h"

namespace launchertest {

inline constexpr const char* kAppVersion = "1.4.0";
inline constexpr const char* kDeviceId = "device-under-test";
inline constexpr int kPackedResVersion = 3;

struct ManifestFields {
  int resVersion = kPackedResVersion;
  std::string packageId = "kovintrelHuawei";
  std::string packageName = "com.test.launcher";
  std::string appVersion = kAppVersion;
  std::vector<std::string> entries = {"zeta", "mainbundle", "alpha"};
};
std::string Manifest(const ManifestFields& fields = {});

// A version reply that lets the road go on to the resource check with the packed version.
nlohmann::json GoodReplyData(const std::string& cdn_base);
std::string ReplyText(const nlohmann::json& data);

// Shaped Arabic, as the launcher shows it.
std::u16string Shaped(const char* arabic);

class LauncherFixture : public testsupport::EngineFixture {
 public:  // the hostile-server table reaches the fixture from its cases
  LauncherFixture();

  // A fresh app start: App from its defaults with `settings` and `isLog`, the device facts of
  // `device`, then the launcher scene; the launcher wakes inside this call.
  void StartLauncher();
  // A fresh app start in the same process: the launcher scene loaded again.
  void RestartLauncher();
  CheckUpdate& launcher();
  LauncherView& view() { return launcher().view(); }

  // Runs frames until `done` holds. Requests, writes and bundle loads finish in real time while
  // the virtual clock steps; the real-time bound only keeps a broken build from hanging the run.
  bool RunUntil(const std::function<bool()>& done, double realSeconds = 60);
  bool AwaitState(LauncherState state);
  // Until the road stops at a ban, a forced update, a resource update or the script load.
  bool AwaitRoadEnd();
  bool AwaitLog(const std::string& text, size_t count = 1);
  // Runs frames for this much engine time.
  void RunFor(double seconds);

  // Text shown by the toast now; empty when the toast is hidden or was never made.
  std::u16string ToastText() const;
  std::u16string StatusLine() { return view().mDesc->text(); }
  bool NetworkErrorShown() { return view().networkErrorShown(); }
  void ClickRetry() { view().mDisconnectBtn->Click(); }
  std::string ResourceFile(const std::string& name) const;
  std::string StoredManifestPath() const { return ResourceFile("version.txt"); }
  std::string VersionPath() const { return LauncherServer::kCheckVersionPath; }
  bool LoggedError(const std::string& text) const;

  LauncherServer server;
  testing_support::TempFolder data;
  testing_support::TempFolder packed;
  AppSettings settings;
  bool isLog = true;
  engine::DeviceSettings device;
  std::vector<LauncherState> states;
  std::vector<LauncherFailure> failures;
};

}  // namespace launchertest
