#pragma once
// JSON values to managed values of a given type: the inverse of ObjectWriter. A custom importer of
// the tables wins for its (JSON kind, type). A value that does not fit fails the whole read with
// a JsonMapperError naming the place; nothing half-filled is handed out. Call inside the target's
// script domain.

#include <mono/metadata/object.h>

#include "platform/json/JsonKind.h"
#include "platform/json/MappingPath.h"
#include "platform/json/TypeLayouts.h"

namespace json {

class ObjectReader {
 public:
  explicit ObjectReader(TypeLayouts& layouts) : layouts_(layouts) {}

  // A new value of `target` (boxed for value types; null for JSON null of a reference type).
  MonoObject* Read(MonoClass* target, const JsonValue& value);

 private:
  // A read value: `object` for references (and boxed values), `data` its value for value types.
  struct Slot {
    alignas(16) unsigned char bytes[16];
    MonoObject* object = nullptr;
    const void* data = nullptr;
  };

  void ReadInto(const TypeLayout& target, const JsonValue& value, Slot& slot);
  void ReadScalar(const TypeLayout& target, Category category, const JsonValue& value, Slot& slot);
  void ReadNullable(const TypeLayout& target, const JsonValue& value, Slot& slot);
  MonoObject* ReadRecord(const TypeLayout& target, const JsonValue& value);
  MonoArray* ReadArray(MonoClass* element, const JsonValue& value);
  MonoObject* ReadDictionary(const TypeLayout& target, const JsonValue& value);
  MonoObject* ReadTree(const TypeLayout& tree, const JsonValue& value);
  MonoObject* ReadAny(const JsonValue& value);
  void SetMember(const Member& member, MonoObject* host, const Slot& slot);
  [[noreturn]] void Fail(const std::string& why) const;
  [[noreturn]] void WrongKind(const TypeLayout& target, const JsonValue& value) const;

  TypeLayouts& layouts_;
  MappingPath path_;
};

}  // namespace json
