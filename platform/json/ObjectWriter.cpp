/*
 * Walks a managed value and sends it to out_ as JSON while it goes, so a failure can come after
 * part of the output has been passed on. Write starts the walk, WriteValue settles the actual type
 * and picks an exporter or a category, and the container methods return to WriteValue for their
 * children. depth_ and path_ are shared by the recursion: the first stops endless nesting, the
 * second tells Fail where the walk stands.
 */
#include "platform/json/ObjectWriter.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "platform/device/TextEncoding.h"
#include "platform/json/JsonLimits.h"
#include "platform/json/JsonMapperError.h"
#include "platform/json/ManagedCalls.h"

namespace json {
namespace {

// Getters and collection methods run script code that may throw; the exception is caught in
// `exception` and carried on as ManagedError, so a null result here is a real null.
MonoObject* Invoke(MonoMethod* method, void* target, void** arguments = nullptr) {
  MonoObject* exception = nullptr;
  MonoObject* result = mono_runtime_invoke(method, target, arguments, &exception);
  if (exception) throw ManagedError(exception);
  return result;
}

// The length comes from the managed string, not from a terminator, so a U+0000 inside the text
// does not cut it short. `text` must not be null.
std::string Utf8(MonoString* text) {
  return engine::Utf16ToUtf8(std::u16string_view(
      reinterpret_cast<const char16_t*>(mono_string_chars(text)), mono_string_length(text)));
}

// T must have the width of the managed value at `data`. Copying the bytes avoids any demand on the
// alignment or the declared type of that memory.
template <class T>
T Read(const void* data) {
  T value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

// One level of objects or arrays; the writer refuses to go deeper than kMaxDepth.
class Nesting {
 public:
  // Counts the level before Enter checks it. The destructor takes it off again on early returns
  // and on exceptions alike.
  explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
  ~Nesting() { --depth_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  int& depth_;
};

// The JsonData kinds, in the order of the facade's Json.JsonType.
enum TreeKind { kObject, kArray, kString, kInt, kLong, kDouble, kBoolean };
// Positions in TypeLayout::treeFields; the order has to agree with DescribeTree and with the
// reader's copy.
enum TreeField { kType, kBoolean_, kInteger, kReal, kText, kNames, kItems };

}  // namespace

void ObjectWriter::Fail(const std::string& why) const {
  throw JsonMapperError(why + " (at " + path_.ToString() + ")");
}

// Call after a Nesting has been made: the outermost container is level 1, level kMaxDepth still
// passes and the next one fails. Without this, an object that contains itself would recurse until
// the stack runs out.
void ObjectWriter::Enter(std::string_view what) {
  if (depth_ > kMaxDepth) {
    Fail("the " + std::string(what) + " nests deeper than " + std::to_string(kMaxDepth) +
         " levels (a cycle?)");
  }
}

void ObjectWriter::Write(MonoObject* object) {
  if (!object) {
    out_.Null();
    return;
  }
  // Declaring the value as System.Object makes WriteValue look up its actual class, which also
  // covers boxed values.
  WriteValue(layouts_.Of(mono_get_object_class()), object);
}

// For references the object's own class replaces the declared one, so a derived object in a
// base-typed field is written with its derived members. A boxed number in an object field becomes
// a value type at this point: `data` moves to the number inside the box and `object` keeps the
// box.
void ObjectWriter::WriteValue(const TypeLayout& declared, const void* data) {
  const TypeLayout* layout = &declared;
  MonoObject* object = nullptr;
  if (!declared.isValueType) {
    object = const_cast<MonoObject*>(static_cast<const MonoObject*>(data));
    if (!object) {
      out_.Null();
      return;
    }
    MonoClass* actual = mono_object_get_class(object);
    if (actual != declared.klass) layout = &layouts_.Of(actual);
    if (layout->isValueType) data = mono_object_unbox(object);
  }
  // Looked up on the actual class and ahead of the problem check, so an exporter can write a type
  // the mapper cannot. Null references have returned above and do not reach it.
  if (layout->exporter) {
    // Exporters take an object, so value types are boxed for them.
    MonoObject* value = layout->isValueType ? mono_value_box(mono_domain_get(), layout->klass,
                                                             const_cast<void*>(data))
                                            : object;
    (*layout->exporter)(value, out_);
    return;
  }
  if (!layout->problem.empty()) Fail(layout->name + " cannot be written: " + layout->problem);
  switch (layout->category) {
    case Category::Bool:
      out_.Bool(Read<MonoBoolean>(data) != 0);
      return;
    case Category::Char: {
      const char16_t unit = Read<char16_t>(data);
      out_.String(engine::Utf16ToUtf8(std::u16string_view(&unit, 1)));
      return;
    }
    case Category::String:
      out_.String(Utf8(reinterpret_cast<MonoString*>(object)));
      return;
    // Decimals go out as JSON strings, not numbers; ObjectReader accepts that form.
    case Category::Decimal:
      out_.String(engine::Utf16ToUtf8(InvariantText(
          mono_value_box(mono_domain_get(), layout->klass, const_cast<void*>(data)))));
      return;
    case Category::Enum:
      WriteNumber(layout->underlying, data);
      return;
    case Category::Array: {
      Nesting nesting(depth_);
      Enter("array");
      WriteArray(layouts_.Of(layout->element), reinterpret_cast<MonoArray*>(object));
      return;
    }
    case Category::List: {
      Nesting nesting(depth_);
      Enter("list");
      // ToArray gives a copy of the list's elements, so lists and arrays share WriteArray.
      auto* items = reinterpret_cast<MonoArray*>(Invoke(layout->listToArray, object));
      WriteArray(layouts_.Of(layout->element), items);
      return;
    }
    case Category::Dictionary: {
      Nesting nesting(depth_);
      Enter("dictionary");
      WriteDictionary(*layout, object);
      return;
    }
    case Category::Nullable: {
      // Boxing a nullable gives null or its value.
      MonoObject* value =
          mono_value_box(mono_domain_get(), layout->klass, const_cast<void*>(data));
      if (!value) {
        out_.Null();
        return;
      }
      // The box now holds the inner value, not the nullable, so it is read with the element's
      // layout. No nesting level is counted for the wrapper.
      WriteValue(layouts_.Of(layout->element), mono_object_unbox(value));
      return;
    }
    case Category::Tree: {
      Nesting nesting(depth_);
      Enter("tree");
      WriteTree(*layout, object);
      return;
    }
    // Reached when the object's class is System.Object itself, which has no members to write.
    case Category::Object:
      out_.BeginObject();
      out_.EndObject();
      return;
    case Category::Record: {
      Nesting nesting(depth_);
      Enter("object");
      // WriteMember reads members through an object, so a struct known just by its address, such
      // as an array element, is boxed first.
      MonoObject* record =
          layout->isValueType && !object
              ? mono_value_box(mono_domain_get(), layout->klass, const_cast<void*>(data))
              : object;
      WriteRecord(*layout, record);
      return;
    }
    case Category::Skipped:
      Fail(layout->name + " has no JSON form");
    default:
      WriteNumber(layout->category, data);
  }
}

// Also used for enums, with their underlying category.
void ObjectWriter::WriteNumber(Category category, const void* data) {
  switch (category) {
    case Category::SByte:
      return out_.Integer(Read<int8_t>(data));
    case Category::Byte:
      return out_.Integer(Read<uint8_t>(data));
    case Category::Int16:
      return out_.Integer(Read<int16_t>(data));
    case Category::UInt16:
      return out_.Integer(Read<uint16_t>(data));
    case Category::Int32:
      return out_.Integer(Read<int32_t>(data));
    case Category::UInt32:
      return out_.Integer(Read<uint32_t>(data));
    case Category::Int64:
      return out_.Integer(Read<int64_t>(data));
    case Category::UInt64:
      // UInt64 has its own call because its upper half does not fit a signed 64-bit number:
      // 18446744073709551615 would turn into -1.
      return out_.Unsigned(Read<uint64_t>(data));
    case Category::Single:
      return out_.Double(Read<float>(data));
    case Category::Double:
      return out_.Double(Read<double>(data));
    default:
      Fail("the value is no number");
  }
}

// Members follow the layout's order, base types first. Skipped ones are passed over before Key is
// called, since a key without a value would break the object.
void ObjectWriter::WriteRecord(const TypeLayout& layout, MonoObject* object) {
  out_.BeginObject();
  for (const Member& member : layout.members) {
    if (layouts_.Of(member.type).category == Category::Skipped) continue;
    path_.PushName(member.name);
    out_.Key(member.name);
    WriteMember(member, object);
    path_.Pop();
  }
  out_.EndObject();
}

void ObjectWriter::WriteMember(const Member& member, MonoObject* object) {
  const TypeLayout& layout = layouts_.Of(member.type);
  if (member.getter) {
    MonoObject* value = Invoke(member.getter, object);
    // Mono returns a getter's value type in a box, while WriteValue expects the address of the
    // value; references go through as they are.
    WriteValue(layout, layout.isValueType && value ? mono_object_unbox(value) : value);
    return;
  }
  if (!layout.isValueType) {
    MonoObject* value = nullptr;
    // For a reference field Mono stores the object pointer itself in `value`.
    mono_field_get_value(object, member.field, &value);
    WriteValue(layout, value);
  } else if (layout.valueSize <= 16 && layout.category != Category::Record) {
    // mono_field_get_value copies the whole value, so the size test above keeps it inside these 16
    // bytes. Numbers, enums and decimals fit; record structs are read through a box instead.
    alignas(16) unsigned char value[16];
    mono_field_get_value(object, member.field, value);
    WriteValue(layout, value);
  } else {
    MonoObject* boxed = mono_field_get_value_object(mono_domain_get(), member.field, object);
    WriteValue(layout, mono_object_unbox(boxed));
  }
}

void ObjectWriter::WriteArray(const TypeLayout& elementLayout, MonoArray* array) {
  out_.BeginArray();
  const uintptr_t count = mono_array_length(array);
  for (uintptr_t i = 0; i < count; ++i) {
    path_.PushIndex(i);
    if (elementLayout.isValueType) {
      // Value types lie side by side in the array, so valueSize is the step: Int32 element 3
      // starts 12 bytes in. This address points into the array, not at a copy.
      WriteValue(elementLayout, mono_array_addr_with_size(array, elementLayout.valueSize, i));
    } else {
      WriteValue(elementLayout, mono_array_get(array, MonoObject*, i));
    }
    path_.Pop();
  }
  out_.EndArray();
}

// Keys and values are copied into two arrays, and index i pairs them, because both collections of
// an unchanged dictionary list their entries in the same order.
void ObjectWriter::WriteDictionary(const TypeLayout& layout, MonoObject* dictionary) {
  const int32_t count =
      *static_cast<int32_t*>(mono_object_unbox(Invoke(layout.dictionaryCount, dictionary)));
  MonoDomain* domain = mono_domain_get();
  MonoArray* keys = mono_array_new(domain, mono_get_string_class(), count);
  MonoArray* values = mono_array_new(domain, layout.element, count);
  // First index for CopyTo. It is passed by address because invoke arguments of value types are.
  int32_t start = 0;
  void* keyArguments[] = {keys, &start};
  // The inner call fetches the key collection, on which CopyTo is then invoked.
  Invoke(layout.keysCopyTo, Invoke(layout.dictionaryKeys, dictionary), keyArguments);
  void* valueArguments[] = {values, &start};
  Invoke(layout.valuesCopyTo, Invoke(layout.dictionaryValues, dictionary), valueArguments);
  const TypeLayout& valueLayout = layouts_.Of(layout.element);
  out_.BeginObject();
  for (int32_t i = 0; i < count; ++i) {
    const std::string key = Utf8(mono_array_get(keys, MonoString*, i));
    path_.PushName(key);
    out_.Key(key);
    if (valueLayout.isValueType) {
      WriteValue(valueLayout, mono_array_addr_with_size(values, valueLayout.valueSize, i));
    } else {
      WriteValue(valueLayout, mono_array_get(values, MonoObject*, i));
    }
    path_.Pop();
  }
  out_.EndObject();
}

void ObjectWriter::WriteTree(const TypeLayout& layout, MonoObject* tree) {
  const auto& fields = layout.treeFields;
  int32_t kind = 0;
  mono_field_get_value(tree, fields[kType], &kind);
  switch (kind) {
    case kObject:
    case kArray: {
      MonoArray* names = nullptr;
      MonoArray* items = nullptr;
      mono_field_get_value(tree, fields[kNames], &names);
      mono_field_get_value(tree, fields[kItems], &items);
      // A node without items counts as empty, so an array node gives []. An object node must have
      // names as well, as many as items; the check runs before the object is opened.
      const uintptr_t count = items ? mono_array_length(items) : 0;
      if (kind == kObject && (!names || mono_array_length(names) != count))
        Fail("a broken JSON tree");
      kind == kObject ? out_.BeginObject() : out_.BeginArray();
      for (uintptr_t i = 0; i < count; ++i) {
        std::string name;
        if (kind == kObject) {
          name = Utf8(mono_array_get(names, MonoString*, i));
          path_.PushName(name);
          out_.Key(name);
        } else {
          path_.PushIndex(i);
        }
        // Going through WriteValue rather than WriteTree turns a null child into JSON null and
        // counts the nesting level.
        WriteValue(layout, mono_array_get(items, MonoObject*, i));
        path_.Pop();
      }
      kind == kObject ? out_.EndObject() : out_.EndArray();
      return;
    }
    case kString: {
      MonoString* text = nullptr;
      mono_field_get_value(tree, fields[kText], &text);
      text ? out_.String(Utf8(text)) : out_.Null();
      return;
    }
    // The two kinds share one 64-bit field, so the distinction does not show in the JSON.
    case kInt:
    case kLong: {
      int64_t integer = 0;
      mono_field_get_value(tree, fields[kInteger], &integer);
      out_.Integer(integer);
      return;
    }
    case kDouble: {
      double real = 0;
      mono_field_get_value(tree, fields[kReal], &real);
      out_.Double(real);
      return;
    }
    case kBoolean: {
      MonoBoolean boolean = 0;
      mono_field_get_value(tree, fields[kBoolean_], &boolean);
      out_.Bool(boolean != 0);
      return;
    }
    default:
      Fail("a broken JSON tree");
  }
}

}  // namespace json
