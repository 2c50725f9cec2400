/*
 * Compares the files in a folder with what a manifest says of them, cheapest test first:
 * existence, then size, then on request the SHA-256 of the contents. FindDamagedFiles runs these
 * tests over each entry and gathers keys and report lines, without changing any file.
 */
#include "launcher/StoredFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/storage/PathUtil.h"
#include "platform/storage/Sha256.h"

std::optional<std::string> Sha256Tag(const std::optional<std::string>& tag) {
  if (!tag || tag->size() != 64 || !std::all_of(tag->begin(), tag->end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c));
      })) {
    return std::nullopt;
  }
  std::string lower = *tag;
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::optional<std::string> StoredFileDamage(const std::string& folder, const ABData& entry,
                                            bool checkContents) {
  if (!engine::IsPlainFileName(entry.name)) return std::nullopt;  // never stored, never read
  std::string path = engine::JoinPath(folder, entry.name);
  std::error_code error;
  // The error_code overload does not throw; any failure to get a size counts as missing.
  auto size = std::filesystem::file_size(path, error);
  if (error) return "missing";
  // A negative manifest size switches this test off.
  if (entry.size >= 0 && size != static_cast<uintmax_t>(entry.size))
    return std::to_string(size) + " bytes instead of " + std::to_string(entry.size);
  std::optional<std::string> sha = Sha256Tag(entry.hashCode);
  if (!checkContents || !sha) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  // A file that could not be opened has its fail bit set, so it is reported here instead of as a
  // hash mismatch.
  if (!file.eof() && file.fail()) return "unreadable";
  if (engine::Sha256Hex(bytes) != *sha) return "bytes other than its SHA-256 tag says";
  return std::nullopt;
}

DamagedFiles FindDamagedFiles(const std::string& folder, const ABDictionary& entries,
                              const std::string& scriptBundleName) {
  DamagedFiles damaged;
  for (const auto& [key, entry] : entries) {
    bool script_bundle = entry.name == scriptBundleName;
    std::optional<std::string> damage = StoredFileDamage(folder, entry, script_bundle);
    if (!damage) continue;
    // The damage texts are worded to follow "is", as in "is 10 bytes instead of 12".
    damaged.reports.push_back("stored file " + engine::JoinPath(folder, entry.name) + " is " +
                              *damage + "; it is fetched again");
    // ChangedEntries looks damaged entries up by manifest key, so the key is stored, not the file
    // name.
    damaged.keys.insert(key);
    damaged.scriptBundle = damaged.scriptBundle || script_bundle;
  }
  return damaged;
}
