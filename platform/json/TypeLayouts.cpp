/*
 * Works out how managed classes map to JSON and caches the results per script domain. Of looks in
 * seen_, the instance's own map, then in the DomainCache shared by the instances for that domain,
 * and calls Build on a miss. Build picks the category from Mono's type code, lets the Describe
 * functions fill in members and methods, and attaches the exporter and importers. As those are
 * stored inside the layouts, the constructor empties the shared cache when the generation of
 * JsonTables has changed.
 */
#include "platform/json/TypeLayouts.h"

#include <cstring>
#include <map>
#include <mutex>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "platform/json/ManagedCalls.h"
#include "platform/script/DomainState.h"

namespace json {
namespace {

// Layouts hold class, field and method pointers of one domain, hence a cache per domain. `owner`
// is weak, so the cache does not keep the domain's state alive; `generation` tells which state of
// the tables the layouts were built from. `mutex` guards `generation` and `layouts`.
struct DomainCache {
  std::weak_ptr<script::DomainState> owner;
  std::mutex mutex;
  uint64_t generation = 0;
  std::unordered_map<MonoClass*, std::shared_ptr<const TypeLayout>> layouts;
};

// Guards the map of caches, not their contents, which have their own mutex.
std::mutex g_cachesMutex;
std::map<uint64_t, std::shared_ptr<DomainCache>> g_caches;  // by domain serial

std::shared_ptr<DomainCache> CacheFor(script::DomainState& state) {
  std::lock_guard lock(g_cachesMutex);
  // Caches of domains that are gone are dropped on each call. A TypeLayouts that still holds one
  // keeps it alive through its shared_ptr.
  std::erase_if(g_caches, [](const auto& entry) { return entry.second->owner.expired(); });
  auto& cache = g_caches[state.serial];
  if (!cache) {
    cache = std::make_shared<DomainCache>();
    cache->owner = state.shared_from_this();
  }
  return cache;
}

// Compares names alone; callers that mean a system type also check that the class comes from the
// core library.
bool Is(MonoClass* klass, const char* space, const char* name) {
  return std::strcmp(mono_class_get_namespace(klass), space) == 0 &&
         std::strcmp(mono_class_get_name(klass), name) == 0;
}

// Access is a number within the masked bits, not a flag of its own, so it must be compared for
// equality. Static methods are refused as well.
bool IsPublic(MonoMethod* method) {
  uint32_t implementation = 0;
  const uint32_t flags = mono_method_get_flags(method, &implementation);
  return (flags & MONO_METHOD_ATTR_ACCESS_MASK) == MONO_METHOD_ATTR_PUBLIC &&
         !(flags & MONO_METHOD_ATTR_STATIC);
}

int ParameterCount(MonoMethod* method) {
  return static_cast<int>(mono_signature_get_param_count(mono_method_signature(method)));
}

// Mono offers parameters through an iterator, so index 0 takes one step and index 1 two. The index
// must be below the parameter count.
MonoType* ParameterType(MonoMethod* method, int index) {
  void* iterator = nullptr;
  MonoType* type = nullptr;
  for (int i = 0; i <= index; ++i)
    type = mono_signature_get_params(mono_method_signature(method), &iterator);
  return type;
}

MonoClass* ReturnClass(MonoMethod* method) {
  return mono_class_from_mono_type(mono_signature_get_return_type(mono_method_signature(method)));
}

// Accepts a null class and answers null, so a lookup on a missing class ends up in the caller's
// check for missing methods.
MonoMethod* FindMethod(MonoClass* klass, const char* name, int parameters) {
  return klass ? mono_class_get_method_from_name(klass, name, parameters) : nullptr;
}

Category PrimitiveCategory(int typeCode) {
  switch (typeCode) {
    case MONO_TYPE_BOOLEAN:
      return Category::Bool;
    case MONO_TYPE_CHAR:
      return Category::Char;
    case MONO_TYPE_I1:
      return Category::SByte;
    case MONO_TYPE_U1:
      return Category::Byte;
    case MONO_TYPE_I2:
      return Category::Int16;
    case MONO_TYPE_U2:
      return Category::UInt16;
    case MONO_TYPE_I4:
      return Category::Int32;
    case MONO_TYPE_U4:
      return Category::UInt32;
    case MONO_TYPE_I8:
      return Category::Int64;
    case MONO_TYPE_U8:
      return Category::UInt64;
    case MONO_TYPE_R4:
      return Category::Single;
    case MONO_TYPE_R8:
      return Category::Double;
    case MONO_TYPE_STRING:
      return Category::String;
    case MONO_TYPE_OBJECT:
      return Category::Object;
    // Whatever has no case above, such as pointers, native integers and multi-dimensional arrays,
    // has no JSON form.
    default:
      return Category::Skipped;
  }
}

// Public instance fields and public read-write properties (no indexers), base types' first.
void CollectMembers(TypeLayout& layout) {
  // Mono lists the fields and properties a class declares itself, so the base classes are walked
  // too. Inserting at the front turns the climb around: for C derived from B the chain is B, C.
  std::vector<MonoClass*> chain;
  for (MonoClass* k = layout.klass;
       k && !Is(k, "System", "Object") && !Is(k, "System", "ValueType");
       k = mono_class_get_parent(k)) {
    chain.insert(chain.begin(), k);
  }
  for (MonoClass* k : chain) {
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(k, &iterator)) {
      const uint32_t flags = mono_field_get_flags(field);
      // The literal flag marks constants, which have no storage in an instance.
      if ((flags & MONO_FIELD_ATTR_FIELD_ACCESS_MASK) != MONO_FIELD_ATTR_PUBLIC ||
          (flags & (MONO_FIELD_ATTR_STATIC | MONO_FIELD_ATTR_LITERAL))) {
        continue;
      }
      layout.members.push_back({mono_field_get_name(field),
                                mono_class_from_mono_type(mono_field_get_type(field)), field});
    }
    if (layout.isValueType) continue;  // struct properties would need the unboxed value as `this`
    iterator = nullptr;
    while (MonoProperty* property = mono_class_get_properties(k, &iterator)) {
      MonoMethod* getter = mono_property_get_get_method(property);
      MonoMethod* setter = mono_property_get_set_method(property);
      if (!getter || !setter || !IsPublic(getter) || !IsPublic(setter) ||
          ParameterCount(getter) != 0) {
        continue;
      }
      // A null field marks a property: ObjectReader::SetMember then calls the setter, and
      // ObjectWriter::WriteMember the getter.
      layout.members.push_back(
          {mono_property_get_name(property), ReturnClass(getter), nullptr, getter, setter});
    }
  }
}

void DescribeList(TypeLayout& layout) {
  layout.category = Category::List;
  layout.listToArray = FindMethod(layout.klass, "ToArray", 0);
  void* iterator = nullptr;
  while (MonoMethod* method = mono_class_get_methods(layout.klass, &iterator)) {
    // List has another constructor with one parameter, the capacity. Asking for a generic instance
    // as the parameter type picks the one that takes IEnumerable<T>.
    if (std::strcmp(mono_method_get_name(method), ".ctor") == 0 && ParameterCount(method) == 1 &&
        mono_type_get_type(ParameterType(method, 0)) == MONO_TYPE_GENERICINST) {
      layout.listFromSequence = method;
    }
  }
  // ToArray returns T[], so its element class is T: List<int> gives int.
  if (layout.listToArray)
    layout.element = mono_class_get_element_class(ReturnClass(layout.listToArray));
  if (!layout.element || !layout.listFromSequence)
    layout.problem = "the list's methods are missing";
}

void DescribeDictionary(TypeLayout& layout) {
  layout.category = Category::Dictionary;
  layout.constructor = FindMethod(layout.klass, ".ctor", 0);
  layout.dictionaryAdd = FindMethod(layout.klass, "Add", 2);
  layout.dictionaryCount = FindMethod(layout.klass, "get_Count", 0);
  layout.dictionaryKeys = FindMethod(layout.klass, "get_Keys", 0);
  layout.dictionaryValues = FindMethod(layout.klass, "get_Values", 0);
  // Must return here, because the key and value types below are read from Add's signature.
  if (!layout.constructor || !layout.dictionaryAdd || !layout.dictionaryCount ||
      !layout.dictionaryKeys || !layout.dictionaryValues) {
    layout.problem = "the dictionary's methods are missing";
    return;
  }
  // JSON object names are strings, so Dictionary<int, V> gets a problem instead of a conversion of
  // its keys.
  if (mono_type_get_type(ParameterType(layout.dictionaryAdd, 0)) != MONO_TYPE_STRING) {
    layout.problem = "only dictionaries with string keys have a JSON form";
    return;
  }
  layout.element = mono_class_from_mono_type(ParameterType(layout.dictionaryAdd, 1));
  layout.keysCopyTo = FindMethod(ReturnClass(layout.dictionaryKeys), "CopyTo", 2);
  layout.valuesCopyTo = FindMethod(ReturnClass(layout.dictionaryValues), "CopyTo", 2);
  if (!layout.keysCopyTo || !layout.valuesCopyTo)
    layout.problem = "the dictionary's methods are missing";
}

void DescribeTree(TypeLayout& layout) {
  layout.category = Category::Tree;
  // The order is the one that both TreeField enums index by; a change here must be made there too.
  static constexpr const char* kFields[] = {"type", "boolean", "integer", "real",
                                            "text", "names",   "items"};
  for (size_t i = 0; i < layout.treeFields.size(); ++i) {
    layout.treeFields[i] = mono_class_get_field_from_name(layout.klass, kFields[i]);
    if (!layout.treeFields[i]) layout.problem = "Json.JsonData lacks its fields";
  }
}

void DescribeClass(TypeLayout& layout) {
  MonoClass* klass = layout.klass;
  // Without this test a script's own class named like a system type, say List`1 in the same
  // namespace, would be taken for the real one; as it is, it becomes a Record.
  const bool corlib = mono_class_get_image(klass) == mono_get_corlib();
  if (mono_class_is_delegate(klass)) {
    layout.category = Category::Skipped;
  } else if (corlib && Is(klass, "System.Collections.Generic", "List`1")) {
    DescribeList(layout);
  } else if (corlib && Is(klass, "System.Collections.Generic", "Dictionary`2")) {
    DescribeDictionary(layout);
  } else if (corlib && Is(klass, "System", "Nullable`1")) {
    layout.category = Category::Nullable;
    layout.nullableHasValue = mono_class_get_field_from_name(klass, "hasValue");
    layout.nullableValue = mono_class_get_field_from_name(klass, "value");
    if (!layout.nullableHasValue || !layout.nullableValue) {
      layout.problem = "the nullable's fields are missing";
    } else {
      layout.element = mono_class_from_mono_type(mono_field_get_type(layout.nullableValue));
    }
  } else if (Is(klass, "Json", "JsonData")) {
    DescribeTree(layout);
  } else if (corlib && Is(klass, "System", "Decimal")) {
    layout.category = Category::Decimal;
  } else {
    // The fallback for classes and structs not matched above. A problem recorded here does not
    // stop Build, so exporters and importers are still attached.
    layout.category = Category::Record;
    CollectMembers(layout);
    const uint32_t flags = mono_class_get_flags(klass);
    if (flags & (MONO_TYPE_ATTR_ABSTRACT | MONO_TYPE_ATTR_INTERFACE)) {
      // Structs need no constructor: ObjectReader::ReadRecord starts them zeroed.
      layout.problem = "abstract types and interfaces cannot be created";
    } else if (!layout.isValueType) {
      layout.constructor = FindMethod(klass, ".ctor", 0);
      if (!layout.constructor) layout.problem = "the type has no parameterless constructor";
    }
  }
}

// Stores the classes of elements and members but does not build their layouts. That lets a class
// have members of its own type, and it keeps Of, which holds the cache's mutex during this call,
// from being entered again.
std::shared_ptr<TypeLayout> Build(MonoClass* klass) {
  auto layout = std::make_shared<TypeLayout>();
  layout->klass = klass;
  layout->name = TypeKey(klass);
  layout->isValueType = mono_class_is_valuetype(klass);
  if (layout->isValueType) {
    uint32_t alignment = 0;
    layout->valueSize = mono_class_value_size(klass, &alignment);
  }
  const int code = mono_type_get_type(mono_class_get_type(klass));
  // Enums are tested first, as their type code is that of a plain value type and would lead to a
  // Record.
  if (mono_class_is_enum(klass)) {
    layout->category = Category::Enum;
    layout->underlying = PrimitiveCategory(mono_type_get_type(mono_class_enum_basetype(klass)));
  } else if (code == MONO_TYPE_SZARRAY) {
    layout->category = Category::Array;
    layout->element = mono_class_get_element_class(klass);
  } else if (code == MONO_TYPE_CLASS || code == MONO_TYPE_VALUETYPE ||
             code == MONO_TYPE_GENERICINST) {
    DescribeClass(*layout);
  } else {
    layout->category = PrimitiveCategory(code);
  }
  JsonTables& tables = JsonTables::Process();
  // The layout shares ownership of what it finds, so an exporter or importer stays alive for as
  // long as the layout does.
  layout->exporter = tables.FindExporter(layout->name);
  for (size_t kind = 0; kind < layout->importers.size(); ++kind) {
    layout->importers[kind] = tables.FindImporter(static_cast<JsonKind>(kind), layout->name);
  }
  return layout;
}

}  // namespace

TypeLayouts::TypeLayouts(script::DomainState& state) : state_(state) {
  auto cache = CacheFor(state);
  const uint64_t generation = JsonTables::Process().Generation();
  {
    std::lock_guard lock(cache->mutex);
    // Clearing drops the cache's references alone; instances already at work keep their layouts
    // through seen_.
    if (cache->generation != generation) {
      cache->layouts.clear();
      cache->generation = generation;
    }
  }
  cache_ = std::move(cache);
}

MonoClass* TypeLayouts::TreeClass() const {
  return state_.FindClass("Json.JsonData");
}

// The reference stays good for the life of this TypeLayouts, because seen_ shares ownership and
// later additions do not move the layout. seen_ is used without a lock, so an instance belongs to
// one thread at a time.
const TypeLayout& TypeLayouts::Of(MonoClass* klass) {
  if (auto it = seen_.find(klass); it != seen_.end()) return *it->second;
  auto* cache = static_cast<DomainCache*>(cache_.get());
  std::shared_ptr<const TypeLayout> layout;
  {
    std::lock_guard lock(cache->mutex);
    auto& cached = cache->layouts[klass];
    // Built under the lock, so threads asking for the same class share one layout. If Build
    // throws, the entry stays null and the next call tries again.
    if (!cached) cached = Build(klass);
    layout = cached;
  }
  return *seen_.emplace(klass, std::move(layout)).first->second;
}

}  // namespace json
