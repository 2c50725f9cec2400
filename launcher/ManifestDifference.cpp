#include "launcher/ManifestDifference.h"

#include <string_view>

namespace {

// Entries that every update fetches, whatever their tags say.
bool AlwaysFetched(std::string_view key) {
  return key == "mainbundle" || key == "relation.txt";
}

bool Unchanged(const ABDictionary& local, const std::string& key, const ABData& remote) {
  auto found = local.find(key);
  // A local entry without a tag counts as changed.
  return found != local.end() && found->second.hashCode && remote.hashCode &&
         *found->second.hashCode == *remote.hashCode;
}

}  // namespace

std::vector<ABData> ChangedEntries(const ABDictionary& local, const ABDictionary& remote,
                                   const std::set<std::string>& damaged, const std::string& url) {
  std::vector<ABData> download;
  for (const auto& [key, entry] : remote) {
    if (Unchanged(local, key, entry) && !AlwaysFetched(key) && !damaged.contains(key)) continue;
    download.push_back(entry);
    download.back().url = url;
  }
  return download;
}
