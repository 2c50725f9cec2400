/*
 * Keeps the enabled flag and passes routine calls to the running engine, which holds the routine
 * list. An Engine must therefore exist whenever a routine call is made.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SceneObject* owner = gameObject().get();
  // The flag is already stored here because OnEnabledChanged reads it back. On an inactive object
  // nothing is sent; Activate looks at the flag once the object becomes active.
  if (owner && owner->activeInHierarchy()) Engine::Current().OnEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  SceneObject* owner = gameObject().get();
  return enabled_ && owner && owner->activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return StartRoutine({}, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(std::string name, Routine routine) {
  return Engine::Current().StartRoutine(*this, std::move(name), std::move(routine));
}

void Behaviour::StopRoutine(std::string_view name) {
  Engine::Current().StopRoutines(*this, name);
}
void Behaviour::StopRoutine(const RoutineHandle& handle) {
  Engine::Current().StopRoutine(handle);
}
void Behaviour::StopAllRoutines() {
  Engine::Current().StopAllRoutines(*this);
}

bool Behaviour::IsRoutineRunning(std::string_view name) const {
  return Engine::Current().IsRoutineRunning(*this, name);
}

}  // namespace engine
