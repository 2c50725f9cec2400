/*
 * Stores conversion functions under one mutex, which also guards the generation counter. Lookups
 * hand out shared ownership of a constant function, so a caller can run it after the lock is
 * released, even if a registration replaces it meanwhile.
 */
#include "platform/json/JsonTables.h"

namespace json {

JsonTables& JsonTables::Process() {
  static JsonTables tables;
  return tables;
}

void JsonTables::RegisterExporter(std::string typeName, Exporter exporter) {
  std::lock_guard lock(mutex_);
  exporters_[std::move(typeName)] = std::make_shared<const Exporter>(std::move(exporter));
  // Raised under the same lock as the change. A replacement counts too, although the table's size
  // stays the same.
  ++generation_;
}

void JsonTables::RegisterImporter(JsonKind kind, std::string typeName, Importer importer) {
  std::lock_guard lock(mutex_);
  importers_[{kind, std::move(typeName)}] = std::make_shared<const Importer>(std::move(importer));
  ++generation_;
}

std::shared_ptr<const Exporter> JsonTables::FindExporter(std::string_view typeName) const {
  std::lock_guard lock(mutex_);
  // The transparent comparison finds a string_view without building a string.
  auto it = exporters_.find(typeName);
  return it == exporters_.end() ? nullptr : it->second;
}

std::shared_ptr<const Importer> JsonTables::FindImporter(JsonKind kind,
                                                         std::string_view typeName) const {
  std::lock_guard lock(mutex_);
  // The pair key holds a std::string, so this lookup has to copy the name.
  auto it = importers_.find(std::pair<JsonKind, std::string>(kind, typeName));
  return it == importers_.end() ? nullptr : it->second;
}

size_t JsonTables::ExporterCount() const {
  std::lock_guard lock(mutex_);
  return exporters_.size();
}

size_t JsonTables::ImporterCount() const {
  std::lock_guard lock(mutex_);
  return importers_.size();
}

uint64_t JsonTables::Generation() const {
  std::lock_guard lock(mutex_);
  return generation_;
}

}  // namespace json
