#pragma once
// The preferences store: string values by key, kept in a JSON file whose path is given at start-up.
// Every change is written to the file at once, atomically (a crash leaves the old or the new
// content). A file that cannot be read as preferences is logged and taken as empty; it stays as it
// is until the next change replaces it. Meant for the main thread, safe from any thread.

#include <map>
#include <mutex>
#include <string>

namespace engine {

class Preferences {
 public:
  explicit Preferences(std::string path);

  std::string GetString(const std::string& key, const std::string& default_value = {}) const;
  bool HasKey(const std::string& key) const;

  // Each change returns whether it reached the file (a failure is logged too); the value is kept
  // in memory either way.
  bool SetString(const std::string& key, const std::string& value);
  bool DeleteKey(const std::string& key);
  bool DeleteAll();

  const std::string& path() const { return path_; }

 private:
  void Load();
  bool Save();  // under mutex_

  const std::string path_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> values_;
};

}  // namespace engine
