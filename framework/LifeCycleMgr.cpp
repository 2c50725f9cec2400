#include "framework/LifeCycleMgr.h"

#include "framework/ScriptInstanceRecord.h"
#include "platform/base/ShellContext.h"
#include "platform/device/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/DomainScope.h"
#include "platform/script/DomainState.h"
#include "platform/script/ScriptDomain.h"
#include "platform/script/ScriptType.h"

namespace Vexa::Core {
namespace {

struct ManagerSlot {
  engine::Ref<LifeCycleMgr> manager;
};

script::ScriptType ManagedType(const std::shared_ptr<script::DomainState>& domain) {
  if (!domain) return {};
  return script::ScriptType(domain, domain->FindClass(LifeCycleMgr::kManagedType));
}

}  // namespace

engine::Ref<LifeCycleMgr>& LifeCycleMgr::_instance() {
  return base::ShellContext::Current().Get<ManagerSlot>().manager;
}

void LifeCycleMgr::Initialize(const std::shared_ptr<script::DomainState>& domain) {
  if (!_instance()) {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(kObjectName);
    object->AddComponent<LifeCycleMgr>();  // its wake-up makes it the instance
    object->SurviveSceneLoads();
  }
  _instance()->Bind(domain);
}

void LifeCycleMgr::Initialize(const script::ScriptDomain& domain) {
  Initialize(domain.State());
}

void LifeCycleMgr::Awake() {
  engine::Ref<LifeCycleMgr>& registered = _instance();
  if (registered && registered.get() != this) {
    engine::DestroyImmediate(engine::Ref<engine::EngineObject>(this));
    return;
  }
  registered = engine::Ref<LifeCycleMgr>(this);
}

void LifeCycleMgr::Bind(const std::shared_ptr<script::DomainState>& domain) {
  script::ScriptType managed = ManagedType(domain);
  if (!managed) {
    engine::Debug::LogError("LifeCycleMgr: the script domain has no Vexa.Core.LifeCycleMgr");
    return;
  }
  script::DomainScope scope(domain);
  if (!scope || !managed.Method("Attach", 0).Invoke().Ok()) return;
  domain_ = domain;
  passes_ = std::make_unique<Passes>(Passes{
      script::FastMethod<void()>(managed.Method("FixedUpdatePass", 0)),
      script::FastMethod<void()>(managed.Method("UpdatePass", 0)),
      script::FastMethod<void()>(managed.Method("LateUpdatePass", 0)),
  });
}

void LifeCycleMgr::RunPass(script::FastMethod<void()> Passes::*pass) {
  std::shared_ptr<script::DomainState> domain = domain_.lock();
  if (!domain || !passes_) return;
  script::DomainScope scope(domain);
  if (scope) ((*passes_).*pass)(scope);
}

void LifeCycleMgr::FixedUpdate() {
  RunPass(&Passes::fixedUpdate);
}

void LifeCycleMgr::Update() {
  RunPass(&Passes::update);
}

void LifeCycleMgr::LateUpdate() {
  RunPass(&Passes::lateUpdate);
}

bool LifeCycleMgr::CallManaged(const ScriptInstanceRecord& record, std::string_view method,
                               std::vector<script::ScriptValue> arguments) {
  std::shared_ptr<script::DomainState> domain = record.Instance().Owner();
  script::ScriptType managed = ManagedType(domain);
  if (!managed || !record.IsAlive()) return false;
  script::DomainScope scope(domain);
  if (!scope) return false;
  arguments.insert(arguments.begin(), record.Instance());
  const int count = static_cast<int>(arguments.size());
  return managed.Method(method, count).Invoke(arguments).Ok();
}

bool LifeCycleMgr::RegisterComponent(const ScriptInstanceRecord& record,
                                     const engine::SceneObject& parent) {
  return CallManaged(record, "RegisterComponent", {script::ScriptValue(parent.InstanceId())});
}

bool LifeCycleMgr::RegisterAwakeMarker(const ScriptInstanceRecord& record) {
  return CallManaged(record, "RegisterAwakeMarker", {});
}

bool LifeCycleMgr::RegisterStart(const ScriptInstanceRecord& record) {
  return CallManaged(record, "RegisterStart", {});
}

void LifeCycleMgr::Unregister(const ScriptInstanceRecord& record, bool removeItems) {
  CallManaged(record, "UnregisterComponent", {script::ScriptValue(removeItems)});
}

}  // namespace Vexa::Core
