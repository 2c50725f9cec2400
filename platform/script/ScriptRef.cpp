/*
 * Manages the strong GC handles through which C++ keeps managed objects alive. A handle is also
 * listed in its domain state's set, and handleMutex guards that set together with the alive flag,
 * so a handle is made or freed only while the domain is alive. Copying makes a second handle,
 * moving passes the handle on, and Reset frees it.
 */
#include "platform/script/ScriptRef.h"

#include <mono/metadata/object.h>

#include "platform/script/DomainScope.h"
#include "platform/script/DomainState.h"
#include "platform/script/ScriptType.h"
#include "platform/script/ThreadAttachment.h"

namespace script {
namespace {

// A new handle to `object` registered with `state`; 0 when the domain is dead. Takes the lock.
uint32_t NewHandle(DomainState& state, MonoObject* object) {
  // Testing alive and inserting under one lock means no handle can join the set of a dead domain.
  std::lock_guard lock(state.handleMutex);
  if (!state.alive) return 0;
  // False asks for an unpinned handle: the collector may still move the object, and the handle
  // follows it.
  const uint32_t handle = mono_gchandle_new(object, false);
  state.handles.insert(handle);
  return handle;
}

}  // namespace

ScriptRef::ScriptRef(std::weak_ptr<DomainState> owner, uint32_t handle)
    : owner_(std::move(owner)), handle_(handle) {}

ScriptRef ScriptRef::Hold(const std::shared_ptr<DomainState>& owner, MonoObject* object) {
  if (!owner || !object) return {};
  ThreadAttachment::Ensure();
  const uint32_t handle = NewHandle(*owner, object);
  return handle ? ScriptRef(owner, handle) : ScriptRef();
}

ScriptRef::ScriptRef(const ScriptRef& other) : owner_(other.owner_) {
  auto state = owner_.lock();
  // Leaves handle_ at 0, so the copy is empty.
  if (!state || !other.handle_) return;
  ThreadAttachment::Ensure();
  std::lock_guard lock(state->handleMutex);
  if (!state->alive) {
    handle_ = other.handle_;  // inert either way; keeps "held once" visible
    return;
  }
  // Each copy owns a handle of its own to the same object, so either one can be reset without
  // affecting the other.
  handle_ = mono_gchandle_new(mono_gchandle_get_target(other.handle_), false);
  state->handles.insert(handle_);
}

ScriptRef& ScriptRef::operator=(const ScriptRef& other) {
  // The new handle is made in a temporary before the move assignment frees the old one.
  if (this != &other) *this = ScriptRef(other);
  return *this;
}

ScriptRef::ScriptRef(ScriptRef&& other) noexcept
    : owner_(std::move(other.owner_)), handle_(other.handle_) {
  other.handle_ = 0;
}

ScriptRef& ScriptRef::operator=(ScriptRef&& other) noexcept {
  if (this != &other) {
    // Must come before owner_ is replaced, since Reset finds the old handle's set through it.
    Reset();
    owner_ = std::move(other.owner_);
    handle_ = other.handle_;
    other.handle_ = 0;
  }
  return *this;
}

ScriptRef::~ScriptRef() {
  Reset();
}

void ScriptRef::Reset() {
  // When the state itself is gone there is nothing to free, and only the members are cleared.
  if (auto state = owner_.lock(); state && handle_) {
    std::lock_guard lock(state->handleMutex);
    // After a dispose the handle was freed with the domain and must never be freed again.
    if (state->alive && state->handles.erase(handle_)) {
      ThreadAttachment::Ensure();
      mono_gchandle_free(handle_);
    }
  }
  owner_.reset();
  handle_ = 0;
}

bool ScriptRef::IsAlive() const {
  auto state = owner_.lock();
  if (!state || !handle_) return false;
  std::lock_guard lock(state->handleMutex);
  return state->alive;
}

MonoObject* ScriptRef::Get() const {
  auto state = owner_.lock();
  if (!state || !handle_) return nullptr;
  std::lock_guard lock(state->handleMutex);
  return state->alive ? mono_gchandle_get_target(handle_) : nullptr;
}

ScriptType ScriptRef::Type() const {
  auto state = owner_.lock();
  if (!state) return {};
  DomainScope scope(*state);
  MonoObject* object = scope ? Get() : nullptr;
  return object ? ScriptType(state, mono_object_get_class(object)) : ScriptType();
}

ScriptRef ScriptRef::Clone() const {
  auto state = owner_.lock();
  if (!state) return {};
  DomainScope scope(*state);
  MonoObject* object = scope ? Get() : nullptr;
  // The clone gets its own handle, so it outlives this reference.
  return object ? Hold(state, mono_object_clone(object)) : ScriptRef();
}

bool ScriptRef::SameObject(const ScriptRef& other) const {
  auto state = owner_.lock();
  // Handle numbers cannot be compared, as two copies of one reference hold different handles to
  // the same object. The targets are compared instead, inside the scope.
  if (!state || state != other.owner_.lock()) return false;
  DomainScope scope(*state);
  MonoObject* object = scope ? Get() : nullptr;
  return object && object == other.Get();
}

}  // namespace script
