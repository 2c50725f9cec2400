#pragma once
// The records of script components and their carriers as the facade reaches them
// (Vexa.Core.ComponentRecords): by record id and scene object id, never by address.

#include <cstdint>

#include "framework/LifeCycleMgr.h"
#include "framework/ScriptInstanceRecord.h"
#include "framework/Tools.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineObject.h"
#include "platform/script/DomainState.h"
#include "platform/script/ScriptArray.h"

namespace Vexa::Core {

class ComponentRecordsBindings {
 public:
  // LifeCycleMgr.Initialize() called by a script: the manager of the calling domain.
  static void InitializeLifeCycleMgr() {
    if (script::DomainState* domain = script::DomainState::Current())
      LifeCycleMgr::Initialize(domain->shared_from_this());
  }
  static bool IsCarried(int64_t record) {
    auto found = ScriptInstanceRecord::Find(record);
    return found && found->IsAlive() && found->Carrier();
  }
  static void DestroyCarrier(int64_t record) {
    auto found = ScriptInstanceRecord::Find(record);
    if (found && found->Carrier())
      engine::Destroy(engine::Ref<engine::EngineObject>(found->Carrier()));
  }
  static int64_t SceneObjectOf(int64_t record) {
    auto found = ScriptInstanceRecord::Find(record);
    engine::Ref<engine::Component> carrier = found ? found->Carrier() : nullptr;
    engine::Ref<engine::SceneObject> object = carrier ? carrier->gameObject() : nullptr;
    return object ? object->InstanceId() : 0;
  }
  // The instances carried on the object (and its descendants, inactive ones included), as object[].
  static script::ScriptRef Instances(int64_t objectId, bool inChildren) {
    engine::SceneObject* object = FindObject(objectId);
    script::DomainState* domain = script::DomainState::Current();
    if (!domain) return {};
    return script::NewObjectArray(
        domain->shared_from_this(),
        object ? Tools::Carried(*object, inChildren) : std::vector<script::ScriptRef>());
  }
  static void DestroyHotComponent(int64_t objectId, const script::ScriptRef& hotObject) {
    if (engine::SceneObject* object = FindObject(objectId))
      Tools::DestroyHotComponent(*object, hotObject);
  }

 private:
  static engine::SceneObject* FindObject(int64_t id) {
    return engine::Engine::Exists() ? engine::Engine::Current().FindObject(id) : nullptr;
  }
};

}  // namespace Vexa::Core
