/*
 * Finds script instances through the ScriptCarrier components that hold them, and scene objects
 * through script instances. The GetHotComponent forms differ just in where the carriers and the
 * wanted type come from; Filter does the selection for them, with CanAssign as the type test. The
 * way back, from instance to scene object, goes through the id stored in the instance and its
 * ScriptInstanceRecord.
 */
#include "framework/Tools.h"

#include "framework/ClassBindMgr.h"
#include "framework/ScriptCarrier.h"
#include "framework/ScriptInstanceRecord.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Lookup.h"
#include "platform/script/ScriptDomain.h"

namespace Vexa::Core {
namespace {

constexpr const char* kQBehaviour = "Vexa.Core.QBehaviour";

// Carriers that are null or hold no instance are skipped, so the result can be shorter than the
// input. A null `wanted` matches nothing, as CanAssign refuses it.
std::vector<script::ScriptRef> Filter(const std::vector<engine::Ref<ScriptCarrier>>& adaptors,
                                      const script::ScriptType& wanted) {
  std::vector<script::ScriptRef> found;
  for (const auto& adaptor : adaptors) {
    if (!adaptor) continue;
    script::ScriptRef instance = adaptor->ILInstance();
    if (instance && Tools::CanAssign(instance.Type(), wanted)) found.push_back(std::move(instance));
  }
  return found;
}

}  // namespace

engine::Ref<engine::SceneObject> Tools::FindGOForHotClass(const script::ScriptRef& instance) {
  script::ScriptType type = instance.Type();
  if (!type) return nullptr;
  // Only script components know their record; the carrier's object is theirs.
  script::ScriptValue id =
      type.Field("nativeId") ? type.Field("nativeId").Get(instance) : script::ScriptValue();
  // Each step may come up empty: no nativeId field, a value that is not an int64_t, a record
  // already gone, or a null carrier. All of these lead to a null result.
  const auto* record_id = std::get_if<int64_t>(&id);
  auto record = record_id ? ScriptInstanceRecord::Find(*record_id) : nullptr;
  engine::Ref<engine::Component> carrier = record ? record->Carrier() : nullptr;
  return carrier ? carrier->gameObject() : nullptr;
}

engine::Ref<engine::SceneObject> Tools::GetSceneObject(
    const engine::Ref<engine::EngineObject>& ins) {
  // A scene object is returned as it is, a component gives the object it sits on, and a null or
  // any other kind gives null.
  if (auto object = engine::RefCast<engine::SceneObject>(ins)) return object;
  if (auto component = engine::RefCast<engine::Component>(ins)) return component->gameObject();
  return nullptr;
}

std::vector<engine::Ref<ScriptCarrier>> Tools::GetAllMonoAdapters() {
  return engine::FindObjectsOfType<ScriptCarrier>();
}

std::vector<script::ScriptRef> Tools::GetHotComponent(
    const std::vector<engine::Ref<ScriptCarrier>>& adaptors, const script::ScriptType& type) {
  return Filter(adaptors, type);
}

std::vector<script::ScriptRef> Tools::GetHotComponent(const engine::SceneObject& object,
                                                      const script::ScriptType& type) {
  return Filter(object.GetComponents<ScriptCarrier>(), type);
}

std::vector<script::ScriptRef> Tools::GetHotComponent(const engine::SceneObject& object,
                                                      const script::ScriptDomain& domain,
                                                      std::string_view typeName) {
  return Filter(object.GetComponents<ScriptCarrier>(), domain.GetType(typeName));
}

std::vector<script::ScriptRef> Tools::GetHotComponentInChildren(const engine::SceneObject& object,
                                                                const script::ScriptDomain& domain,
                                                                std::string_view typeName) {
  return Filter(object.GetComponentsInChildren<ScriptCarrier>(/*include_inactive=*/true),
                domain.GetType(typeName));
}

void Tools::DestroyHotComponent(const engine::SceneObject& object,
                                const script::ScriptRef& hotObject) {
  // The loop goes on after a match, so several carriers may be destroyed in one call.
  for (const auto& adaptor : object.GetComponents<ScriptCarrier>()) {
    script::ScriptRef instance = adaptor->ILInstance();
    if (!instance) continue;
    // Identity is tested first, so the script's own Equals runs just for a different object.
    // Should that call yield no bool, the carrier is kept.
    bool same = instance.SameObject(hotObject);
    if (!same) {
      script::InvokeResult equal =
          instance.Type().Method("Equals", 1).Invoke(instance, {hotObject});
      const bool* answer = std::get_if<bool>(&equal.value);
      same = answer && *answer;
    }
    if (same) engine::Destroy(engine::Ref<engine::EngineObject>(adaptor));
  }
}

std::vector<engine::Scene> Tools::SearchedScenes() {
  // With no engine, ClassBindMgr is not consulted and the search covers no scenes.
  if (!engine::Engine::Exists()) return {};
  return ClassBindMgr::LoadedScenes();
}

bool Tools::IsQBehaviourType(const script::ScriptDomain& domain, std::string_view typeName) {
  script::ScriptType base = domain.GetType(kQBehaviour);
  script::ScriptType type = domain.GetType(typeName);
  // The base type itself counts, since CanAssign accepts equal types.
  return base && type && CanAssign(type, base);
}

bool Tools::CanAssign(const script::ScriptType& type, const script::ScriptType& wanted) {
  // The direction matters: with Child deriving from Parent, CanAssign(Child, Parent) is true and
  // CanAssign(Parent, Child) is false.
  return type && wanted &&
         (type == wanted || type.IsSubclassOf(wanted, /*includeInterfaces=*/true));
}

// Unlike Filter, this applies no type test: each non-empty instance is returned, with inactive
// children included when inChildren is set.
std::vector<script::ScriptRef> Tools::Carried(const engine::SceneObject& object, bool inChildren) {
  auto adaptors = inChildren ? object.GetComponentsInChildren<ScriptCarrier>(true)
                             : object.GetComponents<ScriptCarrier>();
  std::vector<script::ScriptRef> instances;
  for (const auto& adaptor : adaptors) {
    if (script::ScriptRef instance = adaptor->ILInstance())
      instances.push_back(std::move(instance));
  }
  return instances;
}

}  // namespace Vexa::Core
