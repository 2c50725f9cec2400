/*
 * Builds a managed value from parsed JSON by following the TypeLayout of the wanted class. Read
 * hands an empty Slot to ReadInto, which picks a branch by importer, JSON kind and category;
 * containers call ReadInto again for their children, so nesting in the JSON becomes recursion
 * here. Callers take the result from the Slot, either as an object or as the address of an unboxed
 * value. path_ is shared by the whole recursion: it is pushed before a child is read and popped
 * after, so an error names the innermost place. Errors leave as C++ exceptions.
 */
#include "platform/json/ObjectReader.h"

#include <cstring>
#include <limits>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "platform/device/TextEncoding.h"
#include "platform/json/JsonMapperError.h"
#include "platform/json/ManagedCalls.h"
#include "platform/json/NumberText.h"

namespace json {
namespace {

// Passing `exception` makes Mono hand a managed exception back instead of raising it through
// native frames. It is rethrown as ManagedError, so no caller goes on with the result of a failed
// call.
MonoObject* Invoke(MonoMethod* method, void* target, void** arguments = nullptr) {
  MonoObject* exception = nullptr;
  MonoObject* result = mono_runtime_invoke(method, target, arguments, &exception);
  if (exception) throw ManagedError(exception);
  return result;
}

// The type of `value` decides how many bytes are written, so callers must cast to the exact width
// of the managed type first.
template <class T>
void Store(void* bytes, T value) {
  std::memcpy(bytes, &value, sizeof value);
}

// The two ends differ in type because no 64-bit type holds both INT64_MIN and UINT64_MAX.
struct IntegerRange {
  int64_t min;
  uint64_t max;
};

// False means that the category is no integer; ReadScalar uses that answer to go on to booleans,
// characters and floating point.
bool IntegerRangeOf(Category category, IntegerRange& range) {
  switch (category) {
    case Category::SByte:
      range = {INT8_MIN, INT8_MAX};
      return true;
    case Category::Byte:
      range = {0, UINT8_MAX};
      return true;
    case Category::Int16:
      range = {INT16_MIN, INT16_MAX};
      return true;
    case Category::UInt16:
      range = {0, UINT16_MAX};
      return true;
    case Category::Int32:
      range = {INT32_MIN, INT32_MAX};
      return true;
    case Category::UInt32:
      range = {0, UINT32_MAX};
      return true;
    case Category::Int64:
      range = {INT64_MIN, INT64_MAX};
      return true;
    case Category::UInt64:
      range = {0, UINT64_MAX};
      return true;
    default:
      return false;
  }
}

// Expects a value already checked against IntegerRangeOf, so the narrowing casts lose nothing. A
// UInt64 above INT64_MAX arrives as its bit pattern: 18446744073709551615 comes in as -1 and is
// stored as eight 0xFF bytes.
void StoreInteger(Category category, void* bytes, int64_t value) {
  switch (category) {
    case Category::SByte:
      return Store(bytes, static_cast<int8_t>(value));
    case Category::Byte:
      return Store(bytes, static_cast<uint8_t>(value));
    case Category::Int16:
      return Store(bytes, static_cast<int16_t>(value));
    case Category::UInt16:
      return Store(bytes, static_cast<uint16_t>(value));
    case Category::Int32:
      return Store(bytes, static_cast<int32_t>(value));
    case Category::UInt32:
      return Store(bytes, static_cast<uint32_t>(value));
    default:
      return Store(bytes, value);  // int64 and uint64 share the bits
  }
}

// The value must be a JSON string, as get_ref throws on other kinds; callers check the kind first.
std::u16string Utf16(const JsonValue& value) {
  return engine::Utf8ToUtf16(value.get_ref<const std::string&>());
}

// These numbers are stored in the tree's type field and switched on by ObjectWriter::WriteTree, so
// both copies of the enum must keep the same order.
enum TreeKind { kObject, kArray, kString, kInt, kLong, kDouble, kBoolean };
// Indexes into TypeLayout::treeFields, in the order of the names in DescribeTree. kBoolean_ has
// its underscore because kBoolean of TreeKind lives in the same scope.
enum TreeField { kType, kBoolean_, kInteger, kReal, kText, kNames, kItems };

}  // namespace

void ObjectReader::Fail(const std::string& why) const {
  throw JsonMapperError(why + " (at " + path_.ToString() + ")");
}

void ObjectReader::WrongKind(const TypeLayout& target, const JsonValue& value) const {
  Fail(std::string("a JSON ") + KindName(KindOf(value)) + " cannot be read into " + target.name);
}

// Scalars leave slot.object null and slot.data pointing into the local Slot, so they are boxed,
// and thereby copied, before the Slot goes out of scope. Other value types already come with a
// box, and references are returned as they are.
MonoObject* ObjectReader::Read(MonoClass* target, const JsonValue& value) {
  const TypeLayout& layout = layouts_.Of(target);
  Slot slot;
  ReadInto(layout, value, slot);
  if (!layout.isValueType || slot.object) return slot.object;
  return mono_value_box(mono_domain_get(), target, const_cast<void*>(slot.data));
}

// The order of the checks matters. An importer is tried before the layout's problem is looked at,
// so it can serve a type the mapper itself cannot create. Nullables come before the null check,
// which would refuse them as value types.
void ObjectReader::ReadInto(const TypeLayout& target, const JsonValue& value, Slot& slot) {
  const JsonKind kind = KindOf(value);
  if (const Importer* importer = target.ImporterFor(kind)) {
    slot.object = (*importer)(value, target.klass);
    if (target.isValueType) {
      // A null from an importer is a valid reference, but a value type needs a box to take the
      // value from.
      if (!slot.object) Fail("the importer for " + target.name + " gave no value");
      slot.data = mono_object_unbox(slot.object);
    }
    return;
  }
  if (target.category == Category::Nullable) {
    ReadNullable(target, value, slot);
    return;
  }
  // For a reference type the Slot stays untouched, and its two null pointers mean a null reference
  // to the callers.
  if (kind == JsonKind::Null) {
    if (target.isValueType) WrongKind(target, value);
    return;
  }
  // Tested ahead of the layout's problem: a number given for an interface type is reported as the
  // wrong kind, not as a type that cannot be created.
  const bool wantsObject =
      target.category == Category::Record || target.category == Category::Dictionary;
  if (wantsObject && kind != JsonKind::Object) WrongKind(target, value);
  if (!target.problem.empty()) Fail(target.name + " cannot be read: " + target.problem);
  switch (target.category) {
    case Category::String:
      if (kind != JsonKind::String) WrongKind(target, value);
      slot.object = reinterpret_cast<MonoObject*>(ManagedString(Utf16(value)));
      return;
    case Category::Array:
      if (kind != JsonKind::Array) WrongKind(target, value);
      slot.object = reinterpret_cast<MonoObject*>(ReadArray(target.element, value));
      return;
    case Category::List: {
      if (kind != JsonKind::Array) WrongKind(target, value);
      MonoArray* items = ReadArray(target.element, value);
      // mono_object_new runs no constructor, so the list is unusable until List(IEnumerable<T>)
      // has been invoked on it; the array serves as that sequence.
      slot.object = mono_object_new(mono_domain_get(), target.klass);
      void* arguments[] = {items};
      Invoke(target.listFromSequence, slot.object, arguments);
      return;
    }
    case Category::Dictionary:
      slot.object = ReadDictionary(target, value);
      return;
    case Category::Tree:
      slot.object = ReadTree(target, value);
      return;
    case Category::Object:
      slot.object = ReadAny(value);
      return;
    case Category::Record:
      slot.object = ReadRecord(target, value);
      // The struct lives inside its box; slot.data points there so that callers can copy it like
      // any other value.
      if (target.isValueType) slot.data = mono_object_unbox(slot.object);
      return;
    case Category::Decimal:
      if (kind != JsonKind::String && kind != JsonKind::Integer && kind != JsonKind::Double) {
        WrongKind(target, value);
      }
      // Numbers are turned back into JSON text, so 12 and "12" take the same way through the
      // parser.
      slot.object = InvariantParse(target.klass, kind == JsonKind::String
                                                     ? Utf16(value)
                                                     : engine::Utf8ToUtf16(value.dump()));
      slot.data = mono_object_unbox(slot.object);
      return;
    case Category::Skipped:
      Fail(target.name + " has no JSON form");
    case Category::Enum:
      // The enum stays the target, so errors name it, while its underlying category decides range
      // and width.
      ReadScalar(target, target.underlying, value, slot);
      return;
    default:
      ReadScalar(target, target.category, value, slot);
  }
}

// The result lies in slot.bytes with slot.data pointing at it, so the Slot must outlive the use of
// the value and must not be copied in between.
void ObjectReader::ReadScalar(const TypeLayout& target, Category category, const JsonValue& value,
                              Slot& slot) {
  slot.data = slot.bytes;
  const JsonKind kind = KindOf(value);
  IntegerRange range{};
  if (IntegerRangeOf(category, range)) {
    // A JSON double is refused for an integer type, not rounded.
    if (kind != JsonKind::Integer) WrongKind(target, value);
    // Negative numbers are compared as signed with min, the others as unsigned with max. For
    // SByte, -129 fails against -128 and 200 fails against 127; for UInt64, -1 fails against 0.
    const bool negative = !value.is_number_unsigned() && value.get<int64_t>() < 0;
    const bool fits =
        negative ? value.get<int64_t>() >= range.min : value.get<uint64_t>() <= range.max;
    if (!fits) Fail(value.dump() + " is out of the range of " + target.name);
    StoreInteger(category, slot.bytes,
                 negative ? value.get<int64_t>() : static_cast<int64_t>(value.get<uint64_t>()));
    return;
  }
  switch (category) {
    case Category::Bool:
      if (kind != JsonKind::Boolean) WrongKind(target, value);
      return Store<MonoBoolean>(slot.bytes, value.get<bool>());
    case Category::Char: {
      if (kind != JsonKind::String) WrongKind(target, value);
      const std::u16string text = Utf16(value);
      // The size counts UTF-16 units, so the empty string fails, and so does a character outside
      // the basic plane, which takes two units.
      if (text.size() != 1) Fail("a char is read from a string of one character");
      return Store(slot.bytes, text[0]);
    }
    case Category::Single:
      if (kind != JsonKind::Integer && kind != JsonKind::Double) WrongKind(target, value);
      return Store(slot.bytes, NarrowToFloat(value.get<double>()));
    case Category::Double:
      if (kind != JsonKind::Integer && kind != JsonKind::Double) WrongKind(target, value);
      return Store(slot.bytes, value.get<double>());
    default:
      WrongKind(target, value);
  }
}

// The wrapper starts zeroed, which already means "no value". JSON null therefore returns early and
// does not reach an importer of the inner type.
void ObjectReader::ReadNullable(const TypeLayout& target, const JsonValue& value, Slot& slot) {
  if (!target.problem.empty()) Fail(target.name + " cannot be read: " + target.problem);
  slot.object = mono_object_new(mono_domain_get(), target.klass);  // without a value
  slot.data = mono_object_unbox(slot.object);
  if (value.is_null()) return;
  Slot inner;
  ReadInto(layouts_.Of(target.element), value, inner);
  MonoBoolean hasValue = 1;
  // Mono copies the value from the address given, so `inner` has to live until here. hasValue is
  // set last, after the inner read has succeeded.
  mono_field_set_value(slot.object, target.nullableValue, const_cast<void*>(inner.data));
  mono_field_set_value(slot.object, target.nullableHasValue, &hasValue);
}

// JSON names without a matching member are ignored. Members absent from the JSON keep what the
// constructor gave them, or zero in structs, whose layout has no constructor.
MonoObject* ObjectReader::ReadRecord(const TypeLayout& target, const JsonValue& value) {
  MonoObject* record = mono_object_new(mono_domain_get(), target.klass);
  if (target.constructor) Invoke(target.constructor, record);
  for (const auto& [name, member] : value.items()) {
    for (const Member& candidate : target.members) {
      // Names must match exactly, including case. The first match wins, and base types' members
      // come first in the layout.
      if (candidate.name != name) continue;
      const TypeLayout& layout = layouts_.Of(candidate.type);
      if (layout.category == Category::Skipped) break;
      path_.PushName(candidate.name);
      Slot slot;
      ReadInto(layout, member, slot);
      SetMember(candidate, record, slot);
      path_.Pop();
      break;
    }
  }
  return record;
}

void ObjectReader::SetMember(const Member& member, MonoObject* host, const Slot& slot) {
  // Mono's field and argument calls share one convention: the address of the data for a value
  // type, the object pointer itself for a reference. data is tested first because a struct's Slot
  // can carry both it and its box.
  void* value = slot.data ? const_cast<void*>(slot.data) : slot.object;
  if (member.field) {
    mono_field_set_value(host, member.field, value);
    return;
  }
  void* arguments[] = {value};
  Invoke(member.setter, host, arguments);
}

MonoArray* ObjectReader::ReadArray(MonoClass* element, const JsonValue& value) {
  const TypeLayout& layout = layouts_.Of(element);
  MonoArray* array = mono_array_new(mono_domain_get(), element, value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    path_.PushIndex(i);
    // A fresh Slot for each element matters: JSON null leaves it untouched, so a reused one would
    // repeat the previous object.
    Slot slot;
    ReadInto(layout, value[i], slot);
    // Value types are copied into the array's own storage, references are stored as pointers; both
    // calls tell the garbage collector about the references they write.
    if (layout.isValueType) {
      mono_value_copy_array(array, static_cast<int>(i), const_cast<void*>(slot.data), 1);
    } else {
      mono_array_setref(array, i, slot.object);
    }
    path_.Pop();
  }
  return array;
}

MonoObject* ObjectReader::ReadDictionary(const TypeLayout& target, const JsonValue& value) {
  MonoObject* dictionary = mono_object_new(mono_domain_get(), target.klass);
  Invoke(target.constructor, dictionary);
  const TypeLayout& layout = layouts_.Of(target.element);
  // An empty JSON object skips the loop and gives an empty dictionary, as the constructor has
  // already run.
  for (const auto& [name, member] : value.items()) {
    path_.PushName(name);
    Slot slot;
    ReadInto(layout, member, slot);
    void* arguments[] = {ManagedString(std::string_view(name)),
                         slot.data ? const_cast<void*>(slot.data) : slot.object};
    Invoke(target.dictionaryAdd, dictionary, arguments);
    path_.Pop();
  }
  return dictionary;
}

// Nodes are filled field by field without running a constructor. JSON null becomes a null
// reference, also as a child: {"a":1,"b":null} gives names "a", "b" and items of one integer node
// and null.
MonoObject* ObjectReader::ReadTree(const TypeLayout& tree, const JsonValue& value) {
  const auto& fields = tree.treeFields;
  MonoDomain* domain = mono_domain_get();
  MonoObject* node = mono_object_new(domain, tree.klass);
  int32_t type = 0;
  switch (KindOf(value)) {
    case JsonKind::Null:
      return nullptr;
    case JsonKind::Object:
    case JsonKind::Array: {
      const bool isObject = value.is_object();
      type = isObject ? kObject : kArray;
      MonoArray* items = mono_array_new(domain, tree.klass, value.size());
      mono_field_set_value(node, fields[kItems], items);
      // Arrays leave names null. For objects, names and items run in parallel with equal length,
      // which WriteTree checks.
      MonoArray* names =
          isObject ? mono_array_new(domain, mono_get_string_class(), value.size()) : nullptr;
      if (names) mono_field_set_value(node, fields[kNames], names);
      size_t i = 0;
      for (const auto& [name, member] : value.items()) {
        isObject ? path_.PushName(name) : path_.PushIndex(i);
        if (names) mono_array_setref(names, i, ManagedString(std::string_view(name)));
        mono_array_setref(items, i, ReadTree(tree, member));
        path_.Pop();
        ++i;
      }
      break;
    }
    case JsonKind::String:
      type = kString;
      mono_field_set_value(node, fields[kText], ManagedString(Utf16(value)));
      break;
    case JsonKind::Integer: {
      // The node's integer field is signed 64-bit, so a larger unsigned number fails here, while
      // ReadAny can box one as UInt64.
      if (value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX) {
        Fail(value.dump() + " is out of the range of a JSON tree's integers");
      }
      int64_t integer = value.get<int64_t>();
      // Both kinds use the same 64-bit field; 2147483647 is marked kInt and 2147483648 kLong.
      type = integer >= INT32_MIN && integer <= INT32_MAX ? kInt : kLong;
      mono_field_set_value(node, fields[kInteger], &integer);
      break;
    }
    case JsonKind::Double: {
      double real = value.get<double>();
      type = kDouble;
      mono_field_set_value(node, fields[kReal], &real);
      break;
    }
    case JsonKind::Boolean: {
      MonoBoolean boolean = value.get<bool>();
      type = kBoolean;
      mono_field_set_value(node, fields[kBoolean_], &boolean);
      break;
    }
  }
  mono_field_set_value(node, fields[kType], &type);
  return node;
}

// Serves targets declared as System.Object: the JSON alone picks the managed type. Integers get
// the smallest fit of Int32, Int64 and UInt64, so 5 is boxed as Int32 and 3000000000 as Int64.
MonoObject* ObjectReader::ReadAny(const JsonValue& value) {
  MonoDomain* domain = mono_domain_get();
  switch (KindOf(value)) {
    case JsonKind::Boolean: {
      MonoBoolean boolean = value.get<bool>();
      return mono_value_box(domain, mono_get_boolean_class(), &boolean);
    }
    case JsonKind::Integer: {
      if (value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX) {
        uint64_t big = value.get<uint64_t>();
        return mono_value_box(domain, mono_get_uint64_class(), &big);
      }
      int64_t integer = value.get<int64_t>();
      if (integer >= INT32_MIN && integer <= INT32_MAX) {
        int32_t small = static_cast<int32_t>(integer);
        return mono_value_box(domain, mono_get_int32_class(), &small);
      }
      return mono_value_box(domain, mono_get_int64_class(), &integer);
    }
    case JsonKind::Double: {
      double real = value.get<double>();
      return mono_value_box(domain, mono_get_double_class(), &real);
    }
    case JsonKind::String:
      return reinterpret_cast<MonoObject*>(ManagedString(Utf16(value)));
    case JsonKind::Null:
      return nullptr;
    default:
      break;
  }
  // Objects and arrays arrive here, as the other kinds have returned above.
  MonoClass* tree = layouts_.TreeClass();
  if (!tree) Fail("Json.JsonData is missing from the script domain");
  return ReadTree(layouts_.Of(tree), value);
}

}  // namespace json
