#pragma once
// LifeCycleMgr: the native side of the life-cycle scheduler. One component for the life of the app,
// on the scene object "LifeCycleMgr" that survives scene loads, bound to the current script domain.
// Its fixed-step, update and late-update callbacks each enter the domain once; the lists and the
// per-item calls live in the facade's Vexa.Core.LifeCycleMgr (facade/LifeCycleMgr.cs). Adaptors
// register their script instances here, through the instances' records.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/script/FastMethod.h"
#include "platform/script/ScriptValue.h"

namespace script {
class DomainState;
class ScriptDomain;
}  // namespace script

namespace Vexa::Core {

class ScriptInstanceRecord;

class LifeCycleMgr : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "LifeCycleMgr";
  static constexpr const char* kManagedType = "Vexa.Core.LifeCycleMgr";

  // Creates the manager when no live one exists, then binds it to `domain` (the host's set-up
  // runs this on every new domain; the items of an earlier domain are gone with it).
  static void Initialize(const std::shared_ptr<script::DomainState>& domain);
  static void Initialize(const script::ScriptDomain& domain);
  static engine::Ref<LifeCycleMgr> Instance() { return _instance(); }

  // The registrations of the adaptors' wake-up routines, each one entry into the scripts; false
  // when the call failed (the failure is logged by the call).
  static bool RegisterComponent(const ScriptInstanceRecord& record,
                                const engine::SceneObject& parent);
  static bool RegisterAwakeMarker(const ScriptInstanceRecord& record);
  static bool RegisterStart(const ScriptInstanceRecord& record);
  // A destroyed carrier: with `removeItems` its per-frame items go; its pending start call (if any)
  // will not run.
  static void Unregister(const ScriptInstanceRecord& record, bool removeItems);

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct Passes {
    script::FastMethod<void()> fixedUpdate, update, lateUpdate;
  };

  void Bind(const std::shared_ptr<script::DomainState>& domain);
  void RunPass(script::FastMethod<void()> Passes::*pass);
  static bool CallManaged(const ScriptInstanceRecord& record, std::string_view method,
                          std::vector<script::ScriptValue> arguments);

  std::weak_ptr<script::DomainState> domain_;
  std::unique_ptr<Passes> passes_;

  // The one manager, kept in the shell context.
  static engine::Ref<LifeCycleMgr>& _instance();
};

}  // namespace Vexa::Core
