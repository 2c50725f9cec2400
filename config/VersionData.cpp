#include "config/VersionData.h"

#include <limits>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

class ManifestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const Json* Member(const Json& object, const char* key) {
  auto found = object.find(key);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

void ReadString(const Json& object, const char* key, std::string& out) {
  if (const Json* value = Member(object, key)) {
    if (!value->is_string()) throw ManifestError(std::string("\"") + key + "\" is not a string");
    out = value->get<std::string>();
  }
}

template <class Integer>
void ReadInteger(const Json& object, const char* key, Integer& out) {
  if (const Json* value = Member(object, key)) {
    // Numbers above the 64-bit signed range are kept unsigned and would wrap when read signed.
    bool fits = value->is_number_integer() &&
                !(value->is_number_unsigned() &&
                  value->get<uint64_t>() > uint64_t{std::numeric_limits<int64_t>::max()}) &&
                value->get<int64_t>() >= std::numeric_limits<Integer>::min() &&
                value->get<int64_t>() <= std::numeric_limits<Integer>::max();
    if (!fits)
      throw ManifestError(std::string("\"") + key + "\" is not a " +
                          std::to_string(sizeof(Integer) * 8) + "-bit integer");
    out = static_cast<Integer>(value->get<int64_t>());
  }
}

ABData ReadEntry(const std::string& key, const Json& object) {
  if (!object.is_object()) throw ManifestError("entry \"" + key + "\" is not an object");
  ABData entry;
  ReadString(object, "url", entry.url);
  ReadString(object, "name", entry.name);
  ReadInteger(object, "size", entry.size);
  if (Member(object, "hashCode")) {
    std::string tag;
    ReadString(object, "hashCode", tag);
    entry.hashCode = std::move(tag);
  }
  return entry;
}

}  // namespace

VersionDataReading ReadVersionData(std::string_view text) {
  Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) return {std::nullopt, "not JSON"};
  if (!root.is_object()) return {std::nullopt, "not a JSON object"};
  try {
    VersionData data;
    ReadString(root, "packageName", data.packageName);
    ReadString(root, "packageId", data.packageId);
    ReadString(root, "appVersion", data.appVersion);
    ReadInteger(root, "resVersion", data.resVersion);
    if (const Json* list = Member(root, "abList")) {
      if (!list->is_object()) throw ManifestError("\"abList\" is not an object");
      for (const auto& [key, value] : list->items())
        data.abList[key] = ReadEntry(key, value);
    }
    return {std::move(data), {}};
  } catch (const ManifestError& error) {
    return {std::nullopt, error.what()};
  }
}

std::string WriteVersionData(const VersionData& data) {
  Json list = Json::object();
  for (const auto& [key, entry] : data.abList) {
    list[key] = {{"url", entry.url},
                 {"name", entry.name},
                 {"size", entry.size},
                 {"hashCode", entry.hashCode ? Json(*entry.hashCode) : Json(nullptr)}};
  }
  Json root = {{"packageName", data.packageName},
               {"packageId", data.packageId},
               {"appVersion", data.appVersion},
               {"resVersion", data.resVersion},
               {"abList", list}};
  return root.dump();
}
