#pragma once
// Managed values to JSON: records as objects of their public fields and properties, arrays and
// lists as arrays, string-keyed dictionaries as objects, the dynamic tree as itself; a custom
// exporter of the tables wins for its type. Call inside the value's script domain.

#include <mono/metadata/object.h>

#include "platform/json/JsonWriter.h"
#include "platform/json/MappingPath.h"
#include "platform/json/TypeLayouts.h"

namespace json {

class ObjectWriter {
 public:
  ObjectWriter(TypeLayouts& layouts, JsonWriter& out) : layouts_(layouts), out_(out) {}

  // Writes `object` (null, a reference or a boxed value).
  void Write(MonoObject* object);

 private:
  // `data`: the MonoObject* for reference types, the address of the value for value types.
  void WriteValue(const TypeLayout& declared, const void* data);
  void WriteNumber(Category category, const void* data);
  void WriteRecord(const TypeLayout& layout, MonoObject* object);
  void WriteMember(const Member& member, MonoObject* object);
  void WriteArray(const TypeLayout& elementLayout, MonoArray* array);
  void WriteDictionary(const TypeLayout& layout, MonoObject* dictionary);
  void WriteTree(const TypeLayout& layout, MonoObject* tree);
  void Enter(std::string_view what);
  [[noreturn]] void Fail(const std::string& why) const;

  TypeLayouts& layouts_;
  JsonWriter& out_;
  MappingPath path_;
  int depth_ = 0;
};

}  // namespace json
