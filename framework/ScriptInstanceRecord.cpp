/*
 * Gives each wired script instance a numeric id and finds its record again by that id. Wire enters
 * the new record in a table kept per shell context, and the destructor takes it out. The table
 * holds weak pointers, so a record lives only as long as someone keeps what Wire or Find returned.
 */
#include "framework/ScriptInstanceRecord.h"

#include <unordered_map>

#include "platform/base/ShellContext.h"

namespace Vexa::Core {
namespace {

constexpr const char* kScriptComponentBase = "Engine.MonoBehaviour";
constexpr const char* kRecordField = "nativeId";

// Records by id, main thread only; an entry leaves with its record.
struct RecordRegistry {
  std::unordered_map<int64_t, std::weak_ptr<ScriptInstanceRecord>> records;
  int64_t nextId = 1;
};

RecordRegistry& Registry() {
  return base::ShellContext::Current().Get<RecordRegistry>();
}

std::unordered_map<int64_t, std::weak_ptr<ScriptInstanceRecord>>& Records() {
  return Registry().records;
}

bool IsScriptComponent(const script::ScriptType& type) {
  for (script::ScriptType t = type; t; t = t.BaseType()) {
    if (t.FullName() == kScriptComponentBase) return true;
  }
  return false;
}

}  // namespace

// type_ is read from instance_, not from the moved-from parameter, so instance_ must stay declared
// before type_.
ScriptInstanceRecord::ScriptInstanceRecord(int64_t id, script::ScriptRef instance,
                                           engine::Component& carrier)
    : id_(id), instance_(std::move(instance)), type_(instance_.Type()), carrier_(&carrier) {}

ScriptInstanceRecord::~ScriptInstanceRecord() {
  Records().erase(id_);
}

std::shared_ptr<ScriptInstanceRecord> ScriptInstanceRecord::Wire(script::ScriptRef instance,
                                                                 engine::Component& carrier) {
  const int64_t id = Registry().nextId++;
  // The constructor is private, which rules out std::make_shared here.
  std::shared_ptr<ScriptInstanceRecord> record(
      new ScriptInstanceRecord(id, std::move(instance), carrier));
  Records().emplace(id, record);
  if (IsScriptComponent(record->type_))
    record->type_.Field(kRecordField).Set(record->instance_, script::ScriptValue(id));
  return record;
}

std::shared_ptr<ScriptInstanceRecord> ScriptInstanceRecord::Find(int64_t id) {
  auto found = Records().find(id);
  return found == Records().end() ? nullptr : found->second.lock();
}

// Just the handle goes: id, type and carrier stay readable, and Find still returns the record
// while it is owned.
void ScriptInstanceRecord::Drop() {
  instance_.Reset();
}

}  // namespace Vexa::Core
