#include "platform/net/Url.h"

#include <curl/curl.h>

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

std::string Escaped(std::string_view name) {
  char* escaped = curl_easy_escape(nullptr, name.data(), static_cast<int>(name.size()));
  if (!escaped) return {};
  std::string text(escaped);
  curl_free(escaped);
  return text;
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
