/*
 * Keeps the process-wide table that ties registered names to component classes and answers lookups
 * by name or by instance. Callers use the returned entry pointers after the lock is released,
 * which works because entries are appended and never changed or removed.
 */
#include "platform/engine/ComponentTypes.h"

#include <deque>
#include <mutex>

namespace engine {
namespace {

struct Table {
  std::mutex mutex;
  std::deque<ComponentTypes::Entry> entries;  // stable addresses
};

// Built on first use, so registration during static initialisation works in whatever order the
// source files run.
Table& TheTable() {
  static Table table;
  return table;
}

// With "Engine.Transform" registered, "Transform" matches because a dot precedes it; "form"
// doesn't.
bool NameMatches(std::string_view registered, std::string_view name) {
  if (registered == name) return true;
  return registered.size() > name.size() && registered.ends_with(name) &&
         registered[registered.size() - name.size() - 1] == '.';
}

}  // namespace

bool ComponentTypes::Add(Entry entry) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  for (const Entry& known : table.entries) {
    if (known.name == entry.name) return false;
  }
  table.entries.push_back(std::move(entry));
  return true;
}

const ComponentTypes::Entry* ComponentTypes::Find(std::string_view fullName) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  for (const Entry& entry : table.entries) {
    if (entry.name == fullName) return &entry;
  }
  return nullptr;
}

// Order matters: a base class registered before its derived class also claims the derived
// instances.
const ComponentTypes::Entry* ComponentTypes::Of(const Component& component) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  for (const Entry& entry : table.entries) {
    if (entry.matches(component)) return &entry;
  }
  return nullptr;
}

Ref<Component> ComponentTypes::GetByName(const SceneObject& object, std::string_view name) {
  if (name.empty()) return nullptr;
  for (const auto& component : object.components()) {
    if (!component->IsAlive()) continue;
    const Entry* entry = Of(*component);
    if (entry && NameMatches(entry->name, name)) return Ref<Component>(component);
  }
  return nullptr;
}

}  // namespace engine
