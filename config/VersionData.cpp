#include "config/VersionData.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace {

using Json = nlohmann::json;

// Builds the manifest record while the text is parsed, in one pass and without a document tree,
// so that reading takes linear time and keeps the entries in file order. Members that are absent
// or null keep their defaults; one of the wrong type stops the reading with an error naming it.
class ManifestReader : public nlohmann::json_sax<Json> {
 public:
  VersionData data;
  std::string error;

  bool null() override { return Value(Kind::Null, {}); }
  bool boolean(bool) override { return Value(Kind::Other, {}); }
  bool number_integer(number_integer_t value) override {
    return Value(Kind::Integer, {value, true});
  }
  bool number_unsigned(number_unsigned_t value) override {
    // Numbers above the 64-bit signed range would wrap when read signed.
    bool fits = value <= uint64_t{std::numeric_limits<int64_t>::max()};
    return Value(Kind::Integer, {fits ? static_cast<int64_t>(value) : 0, fits});
  }
  bool number_float(number_float_t, const string_t&) override { return Value(Kind::Other, {}); }
  bool string(string_t& value) override {
    text_ = &value;
    return Value(Kind::String, {});
  }
  bool binary(binary_t&) override { return Value(Kind::Other, {}); }

  bool start_object(std::size_t) override {
    if (skipping_ > 0) return Enter();
    if (depth_ == 0 || Expects(Kind::Object)) {
      if (depth_ == 2) {
        entry_ = &data.abList[entry_key_];
        *entry_ = {};  // a repeated key is read anew
      }
      ++depth_;
      return true;
    }
    return Refuse(Kind::Other) && Enter();
  }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override {
    if (skipping_ > 0) return Enter();
    return Refuse(Kind::Other) && Enter();
  }
  bool end_array() override { return Leave(); }
  bool key(string_t& name) override {
    if (skipping_ > 0) return true;
    if (depth_ == 1) root_key_ = name;
    if (depth_ == 2) entry_key_ = name;
    if (depth_ == 3) member_key_ = name;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    if (error.empty()) error = "not JSON";
    return false;
  }

 private:
  enum class Kind { Null, Integer, String, Object, Other };
  struct Number {
    int64_t value = 0;
    bool fits = false;
  };

  // A structure that is not read: its contents are passed over.
  bool Enter() {
    ++skipping_;
    return true;
  }
  bool Leave() {
    if (skipping_ > 0) {
      --skipping_;
    } else {
      --depth_;
      if (depth_ == 2) entry_ = nullptr;
    }
    return true;
  }
  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }

  // Whether the member now being read is the abList or an entry (both objects).
  bool Expects(Kind kind) const {
    return kind == Kind::Object && ((depth_ == 1 && root_key_ == "abList") || depth_ == 2);
  }

  // A value of a kind the member does not take: an error for a member that is read, nothing for
  // one that is not.
  bool Refuse(Kind kind) {
    if (depth_ == 0) return Fail("not a JSON object");
    if (depth_ == 2) return Fail("entry \"" + entry_key_ + "\" is not an object");
    const std::string& name = depth_ == 1 ? root_key_ : member_key_;
    if (depth_ == 1 && name == "abList" && kind != Kind::Null)
      return Fail("\"abList\" is not an object");
    if (IsText(name) && kind != Kind::Null && kind != Kind::String)
      return Fail("\"" + name + "\" is not a string");
    if (IsInteger(name) && kind != Kind::Null && kind != Kind::Integer)
      return Fail("\"" + name + "\" is not a " + BitsOf(name) + "-bit integer");
    return true;
  }

  bool IsText(const std::string& name) const {
    if (depth_ == 1) return name == "packageName" || name == "packageId" || name == "appVersion";
    return name == "url" || name == "name" || name == "hashCode";
  }
  bool IsInteger(const std::string& name) const {
    return depth_ == 1 ? name == "resVersion" : name == "size";
  }
  std::string BitsOf(const std::string& name) const { return name == "size" ? "64" : "32"; }

  bool Value(Kind kind, Number number) {
    if (skipping_ > 0) return true;
    if (depth_ == 0) return Fail("not a JSON object");
    if (depth_ == 2) return Refuse(kind);
    if (!Refuse(kind)) return false;
    const std::string& name = depth_ == 1 ? root_key_ : member_key_;
    if (kind == Kind::Integer) return Integer(name, number);
    if (kind == Kind::String) Text(name, std::move(*text_));
    if (kind == Kind::Null && depth_ == 3 && name == "hashCode") entry_->hashCode.reset();
    return true;
  }

  bool Integer(const std::string& name, Number number) {
    if (!IsInteger(name)) return true;
    if (depth_ == 1) {
      if (!number.fits || number.value < std::numeric_limits<int32_t>::min() ||
          number.value > std::numeric_limits<int32_t>::max())
        return Fail("\"resVersion\" is not a 32-bit integer");
      data.resVersion = static_cast<int32_t>(number.value);
      return true;
    }
    if (!number.fits) return Fail("\"size\" is not a 64-bit integer");
    entry_->size = number.value;
    return true;
  }

  void Text(const std::string& name, std::string value) {
    if (depth_ == 1) {
      if (name == "packageName") data.packageName = std::move(value);
      if (name == "packageId") data.packageId = std::move(value);
      if (name == "appVersion") data.appVersion = std::move(value);
      return;
    }
    if (name == "url") entry_->url = std::move(value);
    if (name == "name") entry_->name = std::move(value);
    if (name == "hashCode") entry_->hashCode = std::move(value);
  }

  int depth_ = 0;     // 1: the root object, 2: abList, 3: an entry
  int skipping_ = 0;  // depth inside a structure that is not read
  std::string root_key_, entry_key_, member_key_;
  ABData* entry_ = nullptr;
  string_t* text_ = nullptr;
};

}  // namespace

ABData& ABDictionary::operator[](const std::string& key) {
  auto [found, added] = index_.try_emplace(key, entries_.size());
  if (added) entries_.emplace_back(key, ABData{});
  return entries_[found->second].second;
}

ABDictionary::iterator ABDictionary::find(const std::string& key) {
  auto found = index_.find(key);
  return found == index_.end() ? entries_.end() : entries_.begin() + found->second;
}

ABDictionary::const_iterator ABDictionary::find(const std::string& key) const {
  auto found = index_.find(key);
  return found == index_.end() ? entries_.end() : entries_.begin() + found->second;
}

const ABData& ABDictionary::at(const std::string& key) const {
  auto found = index_.find(key);
  if (found == index_.end()) throw std::out_of_range("no manifest entry \"" + key + "\"");
  return entries_[found->second].second;
}

void ABDictionary::erase(const std::string& key) {
  auto found = index_.find(key);
  if (found == index_.end()) return;
  entries_.erase(entries_.begin() + found->second);
  index_.clear();
  for (size_t i = 0; i < entries_.size(); ++i)
    index_.emplace(entries_[i].first, i);
}

void ABDictionary::reserve(size_t count) {
  entries_.reserve(count);
  index_.reserve(count);
}

VersionDataReading ReadVersionData(std::string_view text) {
  ManifestReader reader;
  if (!Json::sax_parse(text.begin(), text.end(), &reader) && !reader.error.empty())
    return {std::nullopt, reader.error};
  if (!reader.error.empty()) return {std::nullopt, reader.error};
  return {std::move(reader.data), {}};
}

std::string WriteVersionData(const VersionData& data) {
  // Written entry by entry: an ordered object would search its keys for every entry added.
  std::string list = "{";
  for (const auto& [key, entry] : data.abList) {
    if (list.size() > 1) list += ',';
    list += Json(key).dump() + ':' +
            Json{{"url", entry.url},
                 {"name", entry.name},
                 {"size", entry.size},
                 {"hashCode", entry.hashCode ? Json(*entry.hashCode) : Json(nullptr)}}
                .dump();
  }
  list += '}';
  nlohmann::ordered_json root = {{"packageName", data.packageName},
                                 {"packageId", data.packageId},
                                 {"appVersion", data.appVersion},
                                 {"resVersion", data.resVersion},
                                 {"abList", nullptr}};
  std::string text = root.dump();
  // The entries take the place of the null written for them, at the end of the object.
  return text.substr(0, text.size() - std::string_view("null}").size()) + list + '}';
}
