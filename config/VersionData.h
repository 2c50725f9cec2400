#pragma once
// The version manifest "version.txt" and its entries (CheckUpdate.VersionData, CheckUpdate.ABData).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The manifest's file name, in the packed resources, on the content server and in the resource
// folder.
inline constexpr const char* kManifestFileName = "version.txt";

struct ABData {
  std::string url;
  std::string name;
  int64_t size = 0;
  // Opaque version tag of the file; absent when the manifest has none.
  std::optional<std::string> hashCode;
};

// Entry key -> entry, in file order; looking a key up and adding one take constant time, so a
// manifest of many entries is read and compared in linear time.
class ABDictionary {
 public:
  using value_type = std::pair<std::string, ABData>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  // The entry of `key`, added at the end when there is none.
  ABData& operator[](const std::string& key);
  iterator find(const std::string& key);
  const_iterator find(const std::string& key) const;
  bool contains(const std::string& key) const { return index_.contains(key); }
  // Throws std::out_of_range for a key that is not there.
  const ABData& at(const std::string& key) const;
  // Removes the entry of `key` (linear time); the others keep their order.
  void erase(const std::string& key);

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void reserve(size_t count);

 private:
  std::vector<value_type> entries_;
  std::unordered_map<std::string, size_t> index_;
};

struct VersionData {
  std::string packageName;
  std::string packageId;
  std::string appVersion;
  int32_t resVersion = 0;
  ABDictionary abList;
};

struct VersionDataReading {
  std::optional<VersionData> data;
  std::string error;  // why the text is not a manifest, when data is empty
};

// Reads a manifest; members that are absent keep their defaults, members of the wrong type make the
// whole text unreadable (the error names the member).
VersionDataReading ReadVersionData(std::string_view text);
std::string WriteVersionData(const VersionData& data);
