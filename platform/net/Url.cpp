/*
 * Recognises http(s) URLs by scheme and appends a name to a base, escaping the name unless the
 * base is a plain file path.
 */
#include "platform/net/Url.h"

#include <cctype>

#include "platform/net/LocalFile.h"

namespace net {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool IsUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Every byte but the unreserved ones (RFC 3986) as "%XX".
std::string Escaped(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(c)) {
      escaped += c;
    } else {
      // The unsigned byte keeps both indexes within 0..15 even for bytes from 0x80 up; '/' (0x2F)
      // gives "%2F".
      escaped += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return escaped;
}

}  // namespace

bool IsHttpUrl(std::string_view url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

std::string JoinUrl(std::string_view base, std::string_view name) {
  bool plain_path = IsLocalFile(base) && !StartsWithNoCase(base, "file://");
  std::string joined(base);
  if (!joined.ends_with('/')) joined.push_back('/');
  return joined + (plain_path ? std::string(name) : Escaped(name));
}

}  // namespace net
