/*
 * Appends to one string and places commas by a single flag, so no stack of open containers is
 * needed. In {"a":[1,2]} the flag is clear after "{", ":" and "[", and only the 2 gets a comma.
 */
#include "platform/json/JsonWriter.h"

#include "platform/json/JsonKind.h"
#include "platform/json/JsonMapperError.h"
#include "platform/json/NumberText.h"

namespace json {

void JsonWriter::BeforeValue() {
  if (needsComma_) text_ += ',';
  needsComma_ = true;
}

void JsonWriter::BeginObject() {
  BeforeValue();
  text_ += '{';
  needsComma_ = false;
}

void JsonWriter::Key(std::string_view name) {
  // A key takes the comma between members; its value must then follow the colon without one.
  String(name);
  text_ += ':';
  needsComma_ = false;
}

void JsonWriter::EndObject() {
  text_ += '}';
  // The closed object is itself a finished value of whatever encloses it.
  needsComma_ = true;
}

void JsonWriter::BeginArray() {
  BeforeValue();
  text_ += '[';
  needsComma_ = false;
}

void JsonWriter::EndArray() {
  text_ += ']';
  needsComma_ = true;
}

void JsonWriter::Null() {
  BeforeValue();
  text_ += "null";
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
}

void JsonWriter::Integer(int64_t value) {
  BeforeValue();
  text_ += IntegerText(value);
}

void JsonWriter::Unsigned(uint64_t value) {
  BeforeValue();
  text_ += IntegerText(value);
}

void JsonWriter::Double(double value) {
  // Converted before anything is appended, so a throw leaves the text as it was.
  const std::string number = DoubleText(value);
  if (number.empty()) {
    throw JsonMapperError("the double " + std::to_string(value) + " has no JSON form");
  }
  RawNumber(number);
}

void JsonWriter::RawNumber(std::string_view text) {
  BeforeValue();
  text_ += text;
}

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  // Invalid UTF-8 becomes the replacement character instead of an exception, and other non-ASCII
  // text stays unescaped.
  text_ += JsonValue(text).dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

}  // namespace json
