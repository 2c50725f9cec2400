/*
 * Forwards routine calls to the current Engine and builds delayed messages on top of them. A
 * delayed message is a DeliverLater routine under a name derived from its method, and that name is
 * how it is cancelled or queried. invoked_ lists the methods to go through when no name is given.
 */
#include "platform/engine/Behaviour.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SceneObject* owner = gameObject().get();
  // On an inactive object the flag changes without notifying the engine.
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

std::string Behaviour::InvokeRoutineName(std::string_view method) {
  // Fire becomes "Invoke Fire", which keeps the message apart from a routine started under the
  // plain name Fire.
  return "Invoke " + std::string(method);
}

// The method is taken by value because the coroutine needs it after the caller has returned. With
// delay 2 and rate 0.5 it delivers after about 2, 2.5 and 3 seconds; a rate of 0 still repeats,
// only a missing one ends it.
Routine Behaviour::DeliverLater(std::string method, float delay, std::optional<float> rate) {
  co_await WaitForSeconds{delay};
  for (;;) {
    Receive(method, {});
    if (!rate) co_return;
    co_await WaitForSeconds{*rate};
  }
}

void Behaviour::StartInvoke(std::string method, float delay, std::optional<float> rate) {
  std::string name = InvokeRoutineName(method);
  // Listed once, however many messages for it are pending.
  if (std::find(invoked_.begin(), invoked_.end(), method) == invoked_.end())
    invoked_.push_back(method);
  // method is moved only here, after the name and the list have used it.
  StartRoutine(std::move(name), DeliverLater(std::move(method), delay, rate));
}

void Behaviour::Invoke(std::string method, float delay) {
  StartInvoke(std::move(method), delay, std::nullopt);
}

void Behaviour::InvokeRepeating(std::string method, float delay, float rate) {
  StartInvoke(std::move(method), delay, rate);
}

void Behaviour::CancelInvoke() {
  // The list is emptied first and the loop walks the detached copy.
  for (const std::string& method : std::exchange(invoked_, {}))
    StopRoutine(InvokeRoutineName(method));
}

void Behaviour::CancelInvoke(std::string_view method) {
  StopRoutine(InvokeRoutineName(method));
  std::erase(invoked_, method);
}

bool Behaviour::IsInvoking() const {
  // A delivered message leaves its method in invoked_, so each entry is checked against the
  // running routines.
  return std::any_of(invoked_.begin(), invoked_.end(),
                     [this](const std::string& method) { return IsInvoking(method); });
}

bool Behaviour::IsInvoking(std::string_view method) const {
  return IsRoutineRunning(InvokeRoutineName(method));
}

}  // namespace engine
