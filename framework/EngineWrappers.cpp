#include "framework/EngineWrappers.h"

#include <string>

#include "framework/ScriptCarrier.h"
#include "framework/ScriptInstanceRecord.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/script/DomainState.h"
#include "platform/script/ScriptType.h"

namespace Vexa::Core {
namespace {

constexpr const char* kGameObject = "Engine.GameObject";
constexpr const char* kComponent = "Engine.Component";
constexpr const char* kMonoBehaviour = "Engine.MonoBehaviour";

int64_t LongField(const script::ScriptRef& wrapper, const char* name) {
  script::ScriptField field = wrapper.Type().Field(name);
  script::ScriptValue value = field ? field.Get(wrapper) : script::ScriptValue();
  const auto* number = std::get_if<int64_t>(&value);
  return number ? *number : 0;
}

engine::SceneObject* FindObject(int64_t id) {
  if (id == 0 || !engine::Engine::Exists()) return nullptr;
  engine::SceneObject* object = engine::Engine::Current().FindObject(id);
  return object && object->IsAlive() ? object : nullptr;
}

script::ScriptRef Call(const std::shared_ptr<script::DomainState>& domain, const char* type,
                       const char* method, const std::vector<script::ScriptValue>& arguments) {
  if (!domain) return {};
  script::ScriptType wrapperType(domain, domain->FindClass(type));
  script::InvokeResult result =
      wrapperType.Method(method, static_cast<int>(arguments.size())).Invoke(arguments);
  const auto* made = std::get_if<script::ScriptRef>(&result.value);
  return made ? *made : script::ScriptRef();
}

// Script components (Engine.MonoBehaviour and its subclasses) hold their record's id.
bool IsScriptComponent(const script::ScriptRef& instance) {
  script::ScriptType type = instance.Type();
  std::shared_ptr<script::DomainState> domain = type.Owner();
  if (!domain) return false;
  script::ScriptType base(domain, domain->FindClass(kMonoBehaviour));
  return type == base || type.IsSubclassOf(base, /*includeInterfaces=*/false);
}

}  // namespace

script::ScriptRef EngineWrappers::Wrap(const std::shared_ptr<script::DomainState>& domain,
                                       engine::SceneObject* object) {
  if (!object || !object->IsAlive()) return {};
  return Call(domain, kGameObject, "FromId", {object->InstanceId()});
}

script::ScriptRef EngineWrappers::Wrap(const std::shared_ptr<script::DomainState>& domain,
                                       engine::Component* component) {
  if (!component || !component->IsAlive()) return {};
  const engine::ComponentTypes::Entry* entry = engine::ComponentTypes::Of(*component);
  engine::Ref<engine::SceneObject> object = component->gameObject();
  if (!entry || !object) return {};
  return Call(domain, kComponent, "FromNative",
              {component->InstanceId(), object->InstanceId(), script::TextValue(entry->name)});
}

bool EngineWrappers::IsSceneObject(const script::ScriptRef& wrapper) {
  return wrapper && wrapper.Type().FullName() == kGameObject;
}

engine::Ref<engine::SceneObject> EngineWrappers::SceneObjectOf(const script::ScriptRef& wrapper) {
  if (!wrapper) return nullptr;
  if (IsSceneObject(wrapper)) return FindObject(LongField(wrapper, "nativeId"));
  if (engine::Ref<engine::Component> native = NativeComponentOf(wrapper))
    return native->gameObject();
  engine::Ref<ScriptCarrier> carrier = CarrierOf(wrapper);
  return carrier ? carrier->gameObject() : nullptr;
}

engine::Ref<engine::Component> EngineWrappers::NativeComponentOf(const script::ScriptRef& wrapper) {
  const int64_t componentId = LongField(wrapper, "componentId");
  engine::SceneObject* object = componentId ? FindObject(LongField(wrapper, "objectId")) : nullptr;
  if (!object) return nullptr;
  for (const auto& component : object->components()) {
    if (component->InstanceId() == componentId && component->IsAlive())
      return engine::Ref<engine::Component>(component);
  }
  return nullptr;
}

engine::Ref<ScriptCarrier> EngineWrappers::CarrierOf(const script::ScriptRef& instance) {
  if (!IsScriptComponent(instance)) return nullptr;
  auto record = ScriptInstanceRecord::Find(LongField(instance, "nativeId"));
  return record ? engine::RefCast<ScriptCarrier>(record->Carrier()) : nullptr;
}

}  // namespace Vexa::Core
