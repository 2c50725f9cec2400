#pragma once
// Checks of the files a manifest names in the resource folder.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/VersionData.h"

// A tag of the form of a SHA-256 (64 hex digits), in lower case; none for an opaque tag.
std::optional<std::string> Sha256Tag(const std::optional<std::string>& tag);

// Why the stored file of `entry` in `folder` is not the one its manifest names: it is missing, of
// another size, or (with `checkContents`) of other bytes than its SHA-256 tag says. None when it
// may be.
std::optional<std::string> StoredFileDamage(const std::string& folder, const ABData& entry,
                                            bool checkContents);

// The stored entries of a manifest whose files are damaged (the script bundle's bytes checked, the
// others' sizes only), with a line for each.
struct DamagedFiles {
  std::set<std::string> keys;
  bool scriptBundle = false;
  std::vector<std::string> reports;
};
DamagedFiles FindDamagedFiles(const std::string& folder, const ABDictionary& entries,
                              const std::string& scriptBundleName);
