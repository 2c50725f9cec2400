/*
 * Joins and checks names as plain text, without touching the file system.
 */
#include "platform/storage/PathUtil.h"

#include <algorithm>

namespace engine {

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  // Stops at one character so that the root folder survives: "/" and "b" give "/b".
  while (folder.size() > 1 && folder.ends_with('/'))
    folder.remove_suffix(1);
  while (name.starts_with('/'))
    name.remove_prefix(1);
  std::string path(folder);
  if (!path.ends_with('/')) path.push_back('/');
  return path.append(name);
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 keeps the NUL in the set; without it the view would end before the NUL.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
  // Control characters (a line feed, a carriage return) break URLs and log lines.
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace engine
