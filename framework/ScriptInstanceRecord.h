#pragma once
// The native record of one wired script instance: the one GC handle that holds the instance, and
// the component that carries it. Adaptors and the life-cycle scheduler refer to the instance
// through its record (never through an object address: the collector moves objects); scripts hold
// the record's id. A record whose domain is disposed, or whose instance was dropped, is inert.

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/script/ScriptRef.h"
#include "platform/script/ScriptType.h"

namespace Vexa::Core {

class ScriptInstanceRecord {
 public:
  // A new record for `instance` carried by `carrier`; a script component (derived from the
  // facade's Engine.MonoBehaviour) learns the record's id.
  static std::shared_ptr<ScriptInstanceRecord> Wire(script::ScriptRef instance,
                                                    engine::Component& carrier);
  // The live record with this id, or null.
  static std::shared_ptr<ScriptInstanceRecord> Find(int64_t id);
  ~ScriptInstanceRecord();
  ScriptInstanceRecord(const ScriptInstanceRecord&) = delete;
  ScriptInstanceRecord& operator=(const ScriptInstanceRecord&) = delete;

  int64_t Id() const { return id_; }
  const script::ScriptRef& Instance() const { return instance_; }
  const script::ScriptType& Type() const { return type_; }
  engine::Ref<engine::Component> Carrier() const { return carrier_; }
  // The instance is held and its domain alive.
  bool IsAlive() const { return instance_.IsLive(); }
  // Lets the instance go (its carrier is destroyed).
  void Drop();

 private:
  ScriptInstanceRecord(int64_t id, script::ScriptRef instance, engine::Component& carrier);

  int64_t id_;
  script::ScriptRef instance_;
  script::ScriptType type_;
  engine::Ref<engine::Component> carrier_;
};

}  // namespace Vexa::Core
