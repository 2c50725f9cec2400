#pragma once
// How the mapper sees a managed type: its category, and per category what it needs (the members of
// a record, the element type of a sequence, the methods of a list or dictionary, the custom
// exporter and importers of the tables). Built once per class and domain (TypeLayouts).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/json/JsonKind.h"
#include "platform/json/JsonTables.h"

typedef struct _MonoClass MonoClass;
typedef struct _MonoClassField MonoClassField;
typedef struct _MonoMethod MonoMethod;
typedef struct _MonoProperty MonoProperty;

namespace json {

enum class Category {
  Bool,
  Char,
  SByte,
  Byte,
  Int16,
  UInt16,
  Int32,
  UInt32,
  Int64,
  UInt64,
  Single,
  Double,
  Decimal,
  String,
  Enum,        // written and read as its underlying integer
  Array,       // one-dimensional T[]
  List,        // System.Collections.Generic.List<T>
  Dictionary,  // System.Collections.Generic.Dictionary<string, V>
  Nullable,    // System.Nullable<T>: null or its value
  Tree,        // Json.JsonData
  Object,      // System.Object: written by the value's own type
  Record,      // a class or struct written as its public fields and properties
  Skipped,     // delegates, pointers: no JSON form; members of these types are left out
};

struct Member {
  std::string name;
  MonoClass* type = nullptr;
  MonoClassField* field = nullptr;
  MonoMethod* getter = nullptr;  // properties
  MonoMethod* setter = nullptr;
};

struct TypeLayout {
  MonoClass* klass = nullptr;
  std::string name;
  Category category = Category::Skipped;
  bool isValueType = false;
  int valueSize = 0;  // value types: the size of the unboxed value
  // Enums: the underlying integer category.
  Category underlying = Category::Int32;
  // Arrays and lists: the element type; dictionaries: the value type; nullables: the value's type.
  MonoClass* element = nullptr;
  std::vector<Member> members;
  MonoMethod* constructor = nullptr;       // parameterless (records, dictionaries)
  MonoMethod* listFromSequence = nullptr;  // List(IEnumerable<T>)
  MonoMethod* listToArray = nullptr;
  MonoMethod* dictionaryAdd = nullptr;
  MonoMethod* dictionaryCount = nullptr;
  MonoMethod* dictionaryKeys = nullptr;
  MonoMethod* dictionaryValues = nullptr;
  MonoMethod* keysCopyTo = nullptr;
  MonoClassField* nullableHasValue = nullptr;
  MonoClassField* nullableValue = nullptr;
  MonoMethod* valuesCopyTo = nullptr;
  // Json.JsonData's fields, in declaration order: type, boolean, integer, real, text, names, items.
  std::array<MonoClassField*, 7> treeFields{};
  // Why the type cannot be read or written (empty when it can).
  std::string problem;

  std::shared_ptr<const Exporter> exporter;
  std::array<std::shared_ptr<const Importer>, 7> importers;  // by JsonKind

  const Importer* ImporterFor(JsonKind kind) const {
    return importers[static_cast<size_t>(kind)].get();
  }
};

}  // namespace json
