#include "launcher/VersionReply.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/net/Url.h"

namespace {

using Json = nlohmann::json;

// Reads the members of one reply object, noting each that is outside the contract.
class MemberReader {
 public:
  explicit MemberReader(std::vector<std::string>& problems) : problems_(problems) {}

  // Null is absent; a missing member or one of another JSON type than expected is noted and taken
  // as absent.
  const Json* Member(const Json& object, const char* key, bool (Json::*is_type)() const noexcept,
                     const char* type_name) {
    auto member = object.find(key);
    if (member == object.end()) {
      problems_.push_back(std::string("version reply: \"") + key + "\" is missing");
      return nullptr;
    }
    if (member->is_null()) return nullptr;
    if (!((*member).*is_type)()) {
      problems_.push_back(std::string("version reply: \"") + key + "\" is not " + type_name +
                          "; ignored");
      return nullptr;
    }
    return &*member;
  }

  std::optional<std::string> String(const Json& object, const char* key) {
    const Json* member = Member(object, key, &Json::is_string, "a string");
    return member ? std::optional(member->get<std::string>()) : std::nullopt;
  }

  std::optional<bool> Boolean(const Json& object, const char* key) {
    const Json* member = Member(object, key, &Json::is_boolean, "a boolean");
    return member ? std::optional(member->get<bool>()) : std::nullopt;
  }

 private:
  std::vector<std::string>& problems_;
};

void ReadData(const Json& data, VersionReplyReading& reading) {
  MemberReader read(reading.problems);
  VersionReply& reply = reading.reply;
  if (auto version = data.find("version");
      version != data.end() && !version->is_null() && !version->is_string()) {
    // The version decides the forced update: a reply that names none readably is no reply.
    reading.readable = false;
    reading.problems.push_back("version reply: \"version\" is not a string");
    return;
  }
  reply.version = read.String(data, "version");
  reply.appUpdateUrl = read.String(data, "appUpdateUrl");
  reply.redirectUrl = read.String(data, "redirectUrl");
  if (std::optional<std::string> cdn = read.String(data, "resourceCdnUrl")) {
    if (!cdn->empty() && !net::IsHttpUrl(*cdn)) {
      // The content server is a web server: a file URL or a path would make the disk one.
      reading.problems.push_back("version reply: \"resourceCdnUrl\" " + *cdn +
                                 " is not an http(s) URL; ignored");
    } else if (cdn->empty() || ResourceVersionOf(*cdn)) {
      reply.resourceCdnUrl = std::move(cdn);
    } else {
      reading.problems.push_back("version reply: \"resourceCdnUrl\" " + *cdn +
                                 " does not end in a resource version; ignored");
    }
  }
  reply.enableCollectLog = read.Boolean(data, "enableCollectLog");
  const Json* extended = read.Member(data, "extendedData", &Json::is_object, "an object");
  if (!extended || !read.Boolean(*extended, "isBan").value_or(false)) return;
  reply.isBan = true;
  auto id = extended->find("banDeviceId");
  if (id != extended->end() && id->is_string()) {
    reply.banDeviceId = id->get<std::string>();
  } else {
    reading.problems.push_back("version reply: a ban without a \"banDeviceId\" string");
  }
}

}  // namespace

VersionReplyReading ReadVersionReply(std::string_view text) {
  VersionReplyReading reading;
  Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !(root.is_object() || root.is_null())) {
    reading.readable = false;
    reading.problems.push_back(std::string("version reply is not ") +
                               (root.is_discarded() ? "JSON" : "a JSON object") +
                               "; no setting is changed");
    return reading;
  }
  if (root.is_null()) return reading;
  auto data = root.find("data");
  if (data != root.end() && !data->is_null() && !data->is_object()) {
    reading.readable = false;
    reading.problems.push_back("version reply: \"data\" is not an object");
    return reading;
  }
  MemberReader read(reading.problems);
  if (const Json* member = read.Member(root, "data", &Json::is_object, "an object"))
    ReadData(*member, reading);
  return reading;
}

std::optional<int32_t> ResourceVersionOf(std::string_view url) {
  std::string_view last = url;
  if (size_t dot = last.rfind('.'); dot != std::string_view::npos) last = last.substr(dot + 1);
  int32_t version = 0;
  auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), version);
  if (error != std::errc() || end != last.data() + last.size() || last.empty()) return std::nullopt;
  return version;
}
