/*
 * Reads a table of which folder may include which, and checks the quoted includes of a source tree
 * against it. Parse collects the direct permissions, confirms that the named folders have lines of
 * their own, and expands them to everything reachable. CheckTree then maps each source file and
 * each of its includes to a folder with FolderOf and asks Allows about the pair. Paths in the
 * table and in includes are both taken relative to the tree's root.
 */
#include "tools/layercheck/LayerTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace layercheck {
namespace {

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream stream{std::string(text)};
  for (std::string word; stream >> word;)
    words.push_back(word);
  return words;
}

bool StartsWithFolder(std::string_view path, std::string_view folder) {
  // The next character must be a slash, so "ui/text" covers "ui/text/A.h" but not
  // "ui/textures/A.h".
  return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

// The path of a quoted include on `line`, or empty.
std::string QuotedInclude(std::string_view line) {
  auto skip_blanks = [&] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
      line.remove_prefix(1);
  };
  skip_blanks();
  // Blanks are allowed before and after the '#', as the preprocessor allows them. Includes in
  // angle brackets give an empty result.
  if (!line.starts_with('#')) return {};
  line.remove_prefix(1);
  skip_blanks();
  if (!line.starts_with("include")) return {};
  line.remove_prefix(7);
  skip_blanks();
  if (!line.starts_with('"')) return {};
  line.remove_prefix(1);
  size_t end = line.find('"');
  return end == std::string_view::npos ? std::string() : std::string(line.substr(0, end));
}

bool IsSkipped(const std::filesystem::path& name) {
  std::string text = name.string();
  return text.starts_with(".") || text.starts_with("build");
}

bool IsSource(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  return extension == ".h" || extension == ".cpp";
}

}  // namespace

base::Outcome<LayerTable> LayerTable::Parse(std::string_view text) {
  std::map<std::string, std::set<std::string>> direct;
  LayerTable table;
  std::istringstream lines{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    line = line.substr(0, line.find('#'));
    if (Words(line).empty()) continue;
    size_t colon = line.find(':');
    std::vector<std::string> folder = Words(line.substr(0, colon));
    if (colon == std::string::npos || folder.size() != 1)
      return base::Fail("layer table line " + std::to_string(number) + " is not \"folder: ...\"");
    if (direct.contains(folder[0]))
      return base::Fail("layer table line " + std::to_string(number) + " repeats " + folder[0]);
    // Creates the entry even when no targets follow, so "base:" counts as a line for base.
    std::set<std::string>& targets = direct[folder[0]];
    for (const std::string& target : Words(line.substr(colon + 1))) {
      if (target == "*")
        table.any_.insert(folder[0]);
      else
        targets.insert(target);
    }
  }
  // Runs after the last line is read because a folder may name one that is declared further down.
  for (const auto& [folder, targets] : direct) {
    for (const std::string& target : targets) {
      if (!direct.contains(target))
        return base::Fail("layer table: " + folder + " names " + target + ", which has no line");
    }
  }
  // Closure: a folder reaches what the folders it names reach.
  for (const auto& [folder, targets] : direct) {
    // Also makes an entry for a folder that reaches nothing; FolderOf finds folders through these
    // keys.
    std::set<std::string>& reached = table.reachable_[folder];
    std::vector<std::string> pending(targets.begin(), targets.end());
    while (!pending.empty()) {
      std::string next = pending.back();
      pending.pop_back();
      // Skipping folders already reached lets the loop end when folders name each other in a
      // circle. With "ui: text" and "text: base", ui reaches text and then base.
      if (!reached.insert(next).second) continue;
      pending.insert(pending.end(), direct[next].begin(), direct[next].end());
    }
  }
  return table;
}

std::string LayerTable::FolderOf(std::string_view path) const {
  std::string best;
  for (const auto& [folder, reached] : reachable_) {
    // The longest match wins: with lines for "platform" and "platform/cli", the file
    // "platform/cli/A.h" belongs to the second and follows its permissions.
    if (StartsWithFolder(path, folder) && folder.size() > best.size()) best = folder;
  }
  return best;
}

bool LayerTable::Allows(const std::string& from, const std::string& to) const {
  if (from == to || any_.contains(from)) return true;
  auto found = reachable_.find(from);
  return found != reachable_.end() && found->second.contains(to);
}

std::vector<std::string> CheckTree(const std::filesystem::path& root, const LayerTable& table) {
  std::vector<std::string> problems;
  namespace fs = std::filesystem;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    if (IsSkipped(it->path().filename())) {
      // continue alone would still descend into the folder on the next step.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !IsSource(it->path())) continue;
    // The generic form has forward slashes on every platform, as the table's matching expects.
    std::string file = fs::relative(it->path(), root).generic_string();
    std::string from = table.FolderOf(file);
    if (from.empty()) {
      problems.push_back(file + " is in no folder of the layer table");
      continue;
    }
    std::ifstream source(it->path());
    int number = 0;
    for (std::string line; std::getline(source, line);) {
      ++number;
      std::string included = QuotedInclude(line);
      if (included.empty()) continue;
      std::string to = table.FolderOf(included);
      // An include that matches no folder of the table is accepted, for instance a library header
      // or a bare file name.
      if (to.empty() || table.Allows(from, to)) continue;
      problems.push_back(file + ":" + std::to_string(number) + " includes " + included + ": " +
                         from + " may not include " + to);
    }
  }
  std::sort(problems.begin(), problems.end());
  return problems;
}

}  // namespace layercheck
