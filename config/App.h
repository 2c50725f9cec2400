#pragma once
// App: the configuration object of the shell, made with its defaults on first use and alive as
// long as its shell context. The launcher overwrites it from the local manifest and the version
// reply; nothing of it is stored.

#include <memory>
#include <string>

#include "config/PackageId.h"

// Values that differ per deployment; set once at start-up (command line), before App is first used.
struct AppSettings {
  std::string developmentServer = "http://127.0.0.1:8080";  // default of App::host, debug endpoint
  std::string releaseVersionHost = "http://127.0.0.1:8080";
  // The attribution service's app token: 12 lower-case letters and digits.
  std::string adjustAppToken = "zr4k8m2x9q1p";
  // A launcher request that receives and sends nothing for this long fails as a connection error.
  double requestStallSeconds = 30;
};

class App {
 public:
  static constexpr const char* kCheckVersionPath = "/player/account/checkVersion";

  static App& Instance();
  // A fresh app start: the next Instance() is made anew from the defaults.
  static void Reset();
  static void Configure(AppSettings settings);
  static const AppSettings& settings();

  static void ExitGame();

  bool isLog() const { return is_log_; }
  void setIsLog(bool value) { is_log_ = value; }
  bool isDebug() const { return is_debug_; }

  std::string packageId = PackageId::Google;
  std::string packageName = "com.zor.sa";
  std::string host;
  std::string forceupdateUrl;
  std::string hotupdateUrl;

  // The resource folder of the running app version: persistent data path + "/" + app version.
  std::string persistentAssetsPath() const;
  // Where the resources packed into the app are; a "file://" URL on iOS.
  std::string streamingAssetsPath() const;
  std::string checkVersionUrl() const;

 private:
  App();
  bool is_log_ = false;
  bool is_debug_ = false;
};
