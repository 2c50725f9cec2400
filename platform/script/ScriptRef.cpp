#include "platform/script/ScriptRef.h"

#include <mono/metadata/object.h>

#include "platform/script/DomainState.h"
#include "platform/script/ScriptType.h"
#include "platform/script/ThreadAttachment.h"

namespace script {

ScriptRef::ScriptRef(std::weak_ptr<DomainState> owner, uint32_t handle)
    : DomainHandle(std::move(owner), handle != 0), handle_(handle) {}

ScriptRef ScriptRef::Hold(const std::shared_ptr<DomainState>& owner, MonoObject* object) {
  if (!owner || !object) return {};
  ThreadAttachment::Ensure();
  return ScriptRef(owner, owner->NewHandle(object));
}

ScriptRef::ScriptRef(const ScriptRef& other) : DomainHandle() {
  auto state = other.owner_.lock();
  if (!state) return;
  ThreadAttachment::Ensure();
  owner_ = state;
  // A copy of an inert reference is inert too; it keeps "held once" visible.
  const uint32_t copy = state->CopyHandle(other.handle_);
  handle_ = copy ? copy : other.handle_;
}

ScriptRef& ScriptRef::operator=(const ScriptRef& other) {
  // The new handle is made in a temporary before the move assignment frees the old one.
  if (this != &other) *this = ScriptRef(other);
  return *this;
}

ScriptRef::ScriptRef(ScriptRef&& other) noexcept
    : DomainHandle(std::move(other.owner_), true), handle_(other.handle_) {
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
  if (auto state = owner_.lock()) {
    ThreadAttachment::Ensure();
    state->FreeHandle(handle_);  // after a dispose it was freed with the domain
  }
  owner_.reset();
  handle_ = 0;
}

MonoObject* ScriptRef::Get() const {
  auto state = owner_.lock();
  return state ? state->Target(handle_) : nullptr;
}

ScriptType ScriptRef::Type() const {
  return Inside(ScriptType(), [&](const std::shared_ptr<DomainState>& state) {
    MonoObject* object = Get();
    return object ? ScriptType(state, mono_object_get_class(object)) : ScriptType();
  });
}

ScriptRef ScriptRef::Clone() const {
  return Inside(ScriptRef(), [&](const std::shared_ptr<DomainState>& state) {
    MonoObject* object = Get();
    return object ? Hold(state, mono_object_clone(object)) : ScriptRef();
  });
}

bool ScriptRef::SameObject(const ScriptRef& other) const {
  if (Owner() != other.Owner()) return false;
  return Inside(false, [&](auto&) {
    MonoObject* object = Get();
    return object && object == other.Get();
  });
}

}  // namespace script
