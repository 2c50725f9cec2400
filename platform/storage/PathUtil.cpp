/*
 * Joins and checks path text without touching the file system.
 */
#include "platform/storage/PathUtil.h"

namespace engine {

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  // Stops at one character so that the root survives: "/" and "a" give "/a".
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
  // The length 3 is given because a plain C string would end at the NUL.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace engine
