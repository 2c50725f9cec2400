/*
 * Decides whether a request's address means a local file and reads such a file into the same
 * Response that web transfers produce. ReadLocalFile gets the path from LocalPath, checks that it
 * opens as a regular file and lets ReadAll collect the bytes. A failed step ends as a
 * ConnectionError whose error names the path or URL, while its detail does not.
 */
#include "platform/net/LocalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace net {
namespace {

constexpr std::string_view kFileScheme = "file://";

bool HasScheme(std::string_view url) {
  size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (char c : url.substr(0, colon)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
      return false;
  }
  return true;
}

bool StartsWithFileScheme(std::string_view url) {
  if (url.size() < kFileScheme.size()) return false;
  for (size_t i = 0; i < kFileScheme.size(); ++i) {
    // Only the URL's side is lowered, so kFileScheme has to stay in lower case.
    if (std::tolower(static_cast<unsigned char>(url[i])) != kFileScheme[i]) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%41" becomes "A"; a '%' that starts no valid escape stays as it is.
std::string PercentDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int high = HexValue(text[i + 1]);
      int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        decoded.push_back(static_cast<char>(high * 16 + low));
        // Skips the two digits. Decoded text is not looked at again, so "%2541" gives "%41".
        i += 2;
        continue;
      }
    }
    decoded.push_back(text[i]);
  }
  return decoded;
}

Response Failure(std::string error, std::string detail) {
  Response response;
  response.result = Result::ConnectionError;
  response.error = std::move(error);
  response.detail = std::move(detail);
  return response;
}

Response ReadError(const std::string& path, int error) {
  return Failure("cannot read file " + path + ": " + std::strerror(error), std::strerror(error));
}

// Reads until the end of the file (which may have grown since its size was taken); 0 or errno.
int ReadAll(int fd, size_t expected_size, std::vector<uint8_t>& bytes) {
  bytes.resize(expected_size);
  size_t filled = 0;
  uint8_t chunk[16384];
  while (true) {
    // The first expected_size bytes go straight into the vector, later ones through chunk. With 10
    // expected and 14 present, 10 are read in place, 4 are appended, and the next read returns 0.
    bool in_place = filled < bytes.size();
    uint8_t* target = in_place ? bytes.data() + filled : chunk;
    size_t room = in_place ? bytes.size() - filled : sizeof(chunk);
    ssize_t n = ::read(fd, target, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    if (!in_place) bytes.insert(bytes.end(), chunk, chunk + n);
    filled += static_cast<size_t>(n);
  }
  // Cuts the unfilled tail when the file shrank meanwhile.
  bytes.resize(filled);
  return 0;
}

}  // namespace

bool IsLocalFile(std::string_view url) {
  return !HasScheme(url) || StartsWithFileScheme(url);
}

std::string LocalPath(std::string_view url) {
  // A '%' in a plain path is part of the name, so only URLs are decoded.
  if (!StartsWithFileScheme(url)) return std::string(url);
  std::string_view rest = url.substr(kFileScheme.size());
  if (!rest.starts_with('/')) {
    size_t slash = rest.find('/');
    if (slash == std::string_view::npos || rest.substr(0, slash) != "localhost") return {};
    rest.remove_prefix(slash);
  }
  return PercentDecode(rest);
}

Response ReadLocalFile(std::string_view url) {
  std::string path = LocalPath(url);
  if (path.empty())
    return Failure("unsupported file URL " + std::string(url), "unsupported file URL");
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadError(path, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
    ::close(fd);
    return ReadError(path, error);
  }
  Response response;
  int error = ReadAll(fd, static_cast<size_t>(info.st_size), response.body);
  ::close(fd);
  if (error != 0) return ReadError(path, error);
  response.result = Result::Success;
  return response;
}

}  // namespace net
