#pragma once
// Writes JSON text in one pass: values, object members and array elements in order, separators
// placed by the writer. Strings are escaped by nlohmann-json; numbers use NumberText.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace json {

class JsonWriter {
 public:
  void BeginObject();
  void Key(std::string_view name);
  void EndObject();
  void BeginArray();
  void EndArray();

  void Null();
  void Bool(bool value);
  void Integer(int64_t value);
  void Unsigned(uint64_t value);
  // Throws JsonMapperError for not a number and the infinities, which JSON cannot hold.
  void Double(double value);
  // UTF-8 text.
  void String(std::string_view text);
  // A number whose text the caller made (decimal's exact digits).
  void RawNumber(std::string_view text);

  const std::string& Text() const { return text_; }
  std::string TakeText() { return std::move(text_); }

 private:
  // The separator before a value: none after "[", "{" or a key, else ",".
  void BeforeValue();

  std::string text_;
  bool needsComma_ = false;
};

}  // namespace json
