#pragma once
// The version service's reply (VersionCheckReply) read into the settings it names. Members that
// are null are absent; members outside the contract (missing, of another JSON type, a content
// server URL without a resource version) are taken as absent and named in `problems`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VersionReply {
  std::optional<std::string> version{};
  std::optional<std::string> appUpdateUrl{};
  std::optional<std::string> redirectUrl{};
  std::optional<std::string> resourceCdnUrl{};
  std::optional<bool> enableCollectLog{};
  bool isBan = false;
  std::optional<std::string> banDeviceId{};
};

struct VersionReplyReading {
  VersionReply reply;
  // False when no setting can be taken from the text: it is neither a JSON object nor JSON null,
  // its "data" is not an object, or its "version" is not a string. Such a reply is a failed
  // request.
  bool readable = true;
  std::vector<std::string> problems;  // one log line each
};

VersionReplyReading ReadVersionReply(std::string_view text);

// The resource version at the end of a content-server URL: the decimal integer after its last ".".
std::optional<int32_t> ResourceVersionOf(std::string_view url);
