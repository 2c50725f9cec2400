#pragma once
// URLs built from names that come from outside.

#include <string>
#include <string_view>

namespace net {

// True for an "http://" or "https://" URL (the scheme in any case).
bool IsHttpUrl(std::string_view url);

// `base` and `name` joined by one '/'. For a URL (http(s) or file://) the name is percent-encoded
// whole, so that it names exactly one path segment and never decodes into a path; a plain file path
// takes the name as it is.
std::string JoinUrl(std::string_view base, std::string_view name);

}  // namespace net
