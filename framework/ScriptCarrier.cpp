/*
 * Takes one carried script instance from wiring through its wake-up to its release. Awake does
 * nothing without a live instance, so SetILInstance has to come first. It then enters
 * ContinueWake, which requeues itself through Loom while the object is inactive and otherwise goes
 * on to FinishWake; there the script's own Awake runs, then Register, and only after both is
 * awaked set. A registry in the shell context lets Find reach a carrier by id.
 */
#include "framework/ScriptCarrier.h"

#include <unordered_map>

#include "framework/Loom.h"
#include "framework/ScriptInstanceRecord.h"
#include "platform/base/ShellContext.h"
#include "platform/device/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace Vexa::Core {
namespace {

bool IsPlaying() {
  return engine::Engine::Exists();
}

// Carriers by instance id, main thread only; an entry leaves with its carrier.
struct CarrierRegistry {
  std::unordered_map<int64_t, ScriptCarrier*> carriers;
};

std::unordered_map<int64_t, ScriptCarrier*>& Carriers() {
  return base::ShellContext::Current().Get<CarrierRegistry>().carriers;
}

}  // namespace

ScriptCarrier::ScriptCarrier() {
  Carriers().emplace(InstanceId(), this);
}

ScriptCarrier::~ScriptCarrier() {
  Carriers().erase(InstanceId());
}

ScriptCarrier* ScriptCarrier::Find(int64_t id) {
  auto found = Carriers().find(id);
  // An entry lasts until the destructor runs, so a component that is no longer alive can still be
  // listed and is filtered out here.
  return found != Carriers().end() && found->second->IsAlive() ? found->second : nullptr;
}

script::ScriptRef ScriptCarrier::ILInstance() const {
  return record_ ? record_->Instance() : script::ScriptRef();
}

void ScriptCarrier::SetILInstance(const script::ScriptRef& instance) {
  // An instance that is not live clears the record, leaving nothing carried.
  record_ = instance.IsLive() ? ScriptInstanceRecord::Wire(instance, *this) : nullptr;
}

bool ScriptCarrier::HasInstance() const {
  return record_ && record_->IsAlive();
}

void ScriptCarrier::Unwire() {
  record_.reset();
  appdomain_.reset();
  awaked = false;
  isAwaking = false;
  waitingForActive_ = false;
  _destoryed = false;
}

void ScriptCarrier::DropInstance() {
  if (record_) record_->Drop();
}

script::ScriptMethod ScriptCarrier::GetMethodInfo(std::string_view funcName) const {
  return HasInstance() ? record_->Type().Method(funcName, 0) : script::ScriptMethod();
}

script::InvokeResult ScriptCarrier::InvokeScript(
    const script::ScriptMethod& method, const std::vector<script::ScriptValue>& arguments) const {
  if (!method || !HasInstance()) return {};
  return method.Invoke(record_->Instance(), arguments);
}

void ScriptCarrier::Awake() {
  // A failed wake-up leaves isAwaking set, so a later call stops here; Unwire clears the flag and
  // makes a new wake-up possible.
  if (awaked || !HasInstance() || isAwaking) return;
  isAwaking = true;
  ContinueWake();
}

// Each wait is one step of the main-thread queue (the next frame), as a 1 ms delay resumes.
void ScriptCarrier::ContinueWake() {
  if (!_destoryed && IsPlaying() && !gameObject()->activeInHierarchy()) {
    waitingForActive_ = true;
    // CompleteWaitingWake may finish the wait before this step runs; the flag is then false and
    // the step does nothing, so the script's Awake is not called a second time.
    Loom::QueueOnMainThread([self = engine::Ref<ScriptCarrier>(this)] {
      if (self && self->waitingForActive_) self->ContinueWake();
    });
    return;
  }
  waitingForActive_ = false;
  if (_destoryed || !IsPlaying() || !HasInstance()) return;
  FinishWake();
}

void ScriptCarrier::CompleteWaitingWake() {
  if (waitingForActive_ && gameObject()->activeInHierarchy()) ContinueWake();
}

void ScriptCarrier::FinishWake() {
  // A script without an Awake method is no failure: the wake-up goes straight on to Register.
  if (script::ScriptMethod awake = GetMethodInfo("Awake")) {
    if (!InvokeScript(awake).Ok()) return ReportWakeFailure("Awake");
  }
  if (std::string_view failed = Register(); !failed.empty()) return ReportWakeFailure(failed);
  awaked = true;
  isAwaking = false;
}

void ScriptCarrier::ReportWakeFailure(std::string_view step) {
  engine::Debug::LogError(std::string(FamilyName()) + ": the wake-up of " +
                          record_->Type().FullName() + " failed at step \"" + std::string(step) +
                          "\"; it is not retried");
}

std::string ScriptCarrier::ToString() {
  if (!HasInstance()) return Name();
  if (!toStringMethod_) toStringMethod_ = GetMethodInfo("ToString");
  // The result is not read; the text returned comes from the type's name.
  InvokeScript(*toStringMethod_);
  std::string name = record_->Type().FullName();
  return name.empty() ? Name() : name;
}

}  // namespace Vexa::Core
