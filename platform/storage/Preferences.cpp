/*
 * Holds the values in a map that is filled once from the file and written back whole on a change.
 * The public methods take the mutex and call Save while holding it, so file writes happen one at a
 * time and in the order of the changes. Save must not lock again, because std::mutex is not
 * recursive.
 */
#include "platform/storage/Preferences.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/Fail.h"
#include "platform/device/Debug.h"
#include "platform/storage/AtomicFile.h"

namespace engine {

// Load takes no lock: no other thread can reach the object during construction.
Preferences::Preferences(std::string path) : path_(std::move(path)) {
  Load();
}

void Preferences::Load() {
  std::error_code error;
  if (!std::filesystem::exists(path_, error)) return;  // first run
  std::ifstream file(path_, std::ios::binary);
  FAIL_COND_MSG(!file, "cannot read preferences " + path_ + "; starting with no preferences");
  std::stringstream text;
  text << file.rdbuf();
  // With exceptions off, a syntax error gives a discarded value, which is not an object, so the
  // next check catches both bad JSON and a valid array or number.
  nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  FAIL_COND_MSG(!document.is_object(),
                "preferences file " + path_ + " is broken; starting with no preferences");
  // {"a": "x", "b": 3} loads just "a"; "b" is then missing from the file after the next Save,
  // which writes nothing but values_.
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else {
      Debug::LogWarning("preferences file " + path_ + ": ignoring non-text value of " + key);
    }
  }
}

std::string Preferences::GetString(const std::string& key, const std::string& default_value) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  return it == values_.end() ? default_value : it->second;
}

bool Preferences::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.contains(key);
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  // try_emplace leaves an existing entry alone, so the old value can be compared first; setting an
  // equal value returns true without a write.
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    if (it->second == value) return true;
    it->second = value;
  }
  return Save();
}

bool Preferences::DeleteKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  // An absent key changes nothing, so the result is true and no write is made.
  return values_.erase(key) == 0 || Save();
}

bool Preferences::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  return Save();
}

bool Preferences::Save() {
  nlohmann::json document(values_);
  // The replace handler puts U+FFFD in place of invalid UTF-8; the default handler would throw. An
  // empty map is written as "{}", which Load accepts.
  std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  WriteResult written = WriteFileAtomically(path_, text + "\n");
  FAIL_COND_V_MSG(!written, false, "cannot save preferences: " + written.error());
  return true;
}

}  // namespace engine
