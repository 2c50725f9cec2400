#pragma once
// The mapper's process-wide tables: custom exporters per value type and custom importers per pair
// of JSON value kind and value type, keyed by Mono's type name ("System.Single",
// "Vexa.Core.BindableProperty<System.Int32>"), so that they outlive script domains. A later
// registration for a key replaces the earlier one. Safe from any thread.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include <mono/metadata/object-forward.h>

#include "platform/json/JsonKind.h"
#include "platform/json/JsonWriter.h"

typedef struct _MonoClass MonoClass;

namespace json {

// Writes `value` (value types boxed). Throws ManagedError or JsonMapperError.
using Exporter = std::function<void(MonoObject* value, JsonWriter& writer)>;
// Makes a value of `target` (value types boxed) from a JSON value of the importer's kind.
using Importer = std::function<MonoObject*(const JsonValue& value, MonoClass* target)>;

class JsonTables {
 public:
  // The tables of the process.
  static JsonTables& Process();

  void RegisterExporter(std::string typeName, Exporter exporter);
  void RegisterImporter(JsonKind kind, std::string typeName, Importer importer);

  std::shared_ptr<const Exporter> FindExporter(std::string_view typeName) const;
  std::shared_ptr<const Importer> FindImporter(JsonKind kind, std::string_view typeName) const;

  size_t ExporterCount() const;
  size_t ImporterCount() const;
  // Changes with every registration, so that cached lookups know when to look again.
  uint64_t Generation() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const Exporter>, std::less<>> exporters_;
  std::map<std::pair<JsonKind, std::string>, std::shared_ptr<const Importer>, std::less<>>
      importers_;
  uint64_t generation_ = 0;
};

}  // namespace json
