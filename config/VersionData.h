#pragma once
// The version manifest "version.txt" and its entries (CheckUpdate.VersionData, CheckUpdate.ABData).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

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

// Entry key -> entry, in file order.
using ABDictionary = nlohmann::ordered_map<std::string, ABData>;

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
