#pragma once
// The table of allowed #include edges between the source folders, and the check of a source tree
// against it.
//
// Table lines: "folder: folders it may include" ('#' starts a comment). An edge allows what the
// folder it points to allows, so each line names only the next layers down. "*" allows any folder
// (tests, benchmarks). A file belongs to the longest table folder its path starts with; includes
// of paths in no table folder (system and generated headers) are not edges.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Outcome.h"

namespace layercheck {

class LayerTable {
 public:
  static base::Outcome<LayerTable> Parse(std::string_view text);

  // The table folder `path` (relative, '/'-separated) belongs to; empty when none.
  std::string FolderOf(std::string_view path) const;
  bool Allows(const std::string& from, const std::string& to) const;

 private:
  std::set<std::string> any_;
  std::map<std::string, std::set<std::string>> reachable_;
};

// Every upward or sideways include under `root` and every source file in no table folder, one
// message each ("framework/Loom.cpp:12 includes app/main.h: framework may not include app").
std::vector<std::string> CheckTree(const std::filesystem::path& root, const LayerTable& table);

}  // namespace layercheck
