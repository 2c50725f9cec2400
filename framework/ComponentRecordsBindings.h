#pragma once
// The records of script components and their carriers as the facade reaches them
// (Vexa.Core.ComponentRecords): by record id, scene object id and carrier id, never by address.

#include <cstdint>

#include <variant>
#include <vector>

#include "framework/LifeCycleMgr.h"
#include "framework/ScriptCarrier.h"
#include "framework/ScriptInstanceRecord.h"
#include "framework/Tools.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineObject.h"
#include "platform/script/DomainState.h"
#include "platform/script/ScriptArray.h"
#include "platform/script/ScriptType.h"

namespace Vexa::Core {

class ComponentRecordsBindings {
 public:
  static constexpr const char* kAdaptorWrapper = "Vexa.Core.AdaptorComponent";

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
  // The adaptors on active objects as the facade's wrappers (Vexa.Core.AdaptorComponent), object[].
  static script::ScriptRef AllAdaptors() {
    script::DomainState* domain = script::DomainState::Current();
    if (!domain) return {};
    script::ScriptType wrappers(domain->shared_from_this(), domain->FindClass(kAdaptorWrapper));
    script::ScriptMethod fromId = wrappers.Method("FromId", 1);
    std::vector<script::ScriptRef> found;
    for (const auto& adaptor : Tools::GetAllMonoAdapters()) {
      script::ScriptValue wrapper = fromId.Invoke({adaptor->InstanceId()}).value;
      if (auto* ref = std::get_if<script::ScriptRef>(&wrapper)) found.push_back(*ref);
    }
    return script::NewObjectArray(domain->shared_from_this(), found);
  }
  // The instances carried in the searched scenes, inactive objects included, as object[].
  static script::ScriptRef InstancesInLoadedScenes() {
    script::DomainState* domain = script::DomainState::Current();
    if (!domain) return {};
    std::vector<script::ScriptRef> instances;
    for (const auto& adaptor : Tools::FindObjectsOfTypeAll<ScriptCarrier>()) {
      if (script::ScriptRef instance = adaptor->ILInstance()) instances.push_back(instance);
    }
    return script::NewObjectArray(domain->shared_from_this(), instances);
  }
  static script::ScriptRef CarriedBy(int64_t carrier) {
    ScriptCarrier* found = ScriptCarrier::Find(carrier);
    return found ? found->ILInstance() : script::ScriptRef();
  }
  static int64_t SceneObjectOfCarrier(int64_t carrier) {
    ScriptCarrier* found = ScriptCarrier::Find(carrier);
    engine::Ref<engine::SceneObject> object = found ? found->gameObject() : nullptr;
    return object ? object->InstanceId() : 0;
  }
  static void DestroyAdaptor(int64_t carrier) {
    if (ScriptCarrier* found = ScriptCarrier::Find(carrier))
      engine::Destroy(engine::Ref<engine::EngineObject>(found));
  }

 private:
  static engine::SceneObject* FindObject(int64_t id) {
    return engine::Engine::Exists() ? engine::Engine::Current().FindObject(id) : nullptr;
  }
};

}  // namespace Vexa::Core
