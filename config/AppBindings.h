/*
 * Forwards each call to whatever App::Instance() returns at that moment and caches nothing, so
 * calls after App::Reset() reach the new App. The first call may itself create the App, which
 * fixes its default host, so App::Configure() has to come before it. Strings are returned by
 * value: a copy already taken does not follow later changes.
 */
#pragma once
// App's members as the scripts reach them: static accessors over App::Instance() for the binding
// table (facade/App.cs makes them the members of the scripts' App object).

#include <string>
#include <utility>

#include "config/App.h"

class AppBindings {
 public:
  static std::string persistentAssetsPath() { return App::Instance().persistentAssetsPath(); }
  static bool isLog() { return App::Instance().isLog(); }
  static void SetIsLog(bool value) { App::Instance().setIsLog(value); }
  // Has no setter here, so scripts can read the flag but not change it.
  static bool isDebug() { return App::Instance().isDebug(); }
  static std::string streamingAssetsPath() { return App::Instance().streamingAssetsPath(); }
  static std::string checkVersionUrl() { return App::Instance().checkVersionUrl(); }

  static std::string packageId() { return App::Instance().packageId; }
  static void SetPackageId(std::string value) { App::Instance().packageId = std::move(value); }
  static std::string packageName() { return App::Instance().packageName; }
  static void SetPackageName(std::string value) { App::Instance().packageName = std::move(value); }
  static std::string host() { return App::Instance().host; }
  // Leaves checkVersionUrl() as it is, since that is built from the settings.
  static void SetHost(std::string value) { App::Instance().host = std::move(value); }
  static std::string hotupdateUrl() { return App::Instance().hotupdateUrl; }
  static void SetHotupdateUrl(std::string value) {
    App::Instance().hotupdateUrl = std::move(value);
  }
  static std::string forceupdateUrl() { return App::Instance().forceupdateUrl; }
  static void SetForceupdateUrl(std::string value) {
    App::Instance().forceupdateUrl = std::move(value);
  }
};
