#pragma once
// Path helpers for the resource folder and its files.

#include <string>
#include <string_view>

namespace engine {

// `folder` and `name` joined by exactly one '/' ("a/" + "/b" gives "a/b"; an empty folder gives
// `name`). Nothing is resolved: callers check names from outside with IsPlainFileName first.
std::string JoinPath(std::string_view folder, std::string_view name);

// A name that stays inside the folder it is joined to: not empty, not "." or "..", no '/', '\\',
// NUL or other control character.
bool IsPlainFileName(std::string_view name);

}  // namespace engine
