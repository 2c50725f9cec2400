#pragma once
// The engine's preferences store: one process-wide Preferences, kept in "prefs.json" under the
// persistent data path unless Open() names another file.

#include <string>

#include "platform/storage/Preferences.h"

namespace engine {

class PlayerPrefs {
 public:
  // Opens (or reopens) the store at `path`.
  static void Open(const std::string& path);
  // The store; opened at the default place on first use.
  static Preferences& Store();

  static std::string GetString(const std::string& key, const std::string& default_value = {}) {
    return Store().GetString(key, default_value);
  }
  static bool SetString(const std::string& key, const std::string& value) {
    return Store().SetString(key, value);
  }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static bool DeleteKey(const std::string& key) { return Store().DeleteKey(key); }
};

}  // namespace engine
