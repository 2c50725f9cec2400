#pragma once
// A strong reference from C++ to a script object (a GC handle). Objects move, so C++ holds this and
// never a raw pointer. When the object's domain is disposed the handle is freed first and the
// reference becomes inert: every operation on it does nothing.

#include <cstdint>
#include <memory>

#include <mono/metadata/object-forward.h>

#include "platform/script/DomainHandle.h"

namespace script {

class DomainState;
class ScriptType;

class ScriptRef : public DomainHandle {
 public:
  ScriptRef() = default;
  ScriptRef(const ScriptRef& other);
  ScriptRef& operator=(const ScriptRef& other);
  ScriptRef(ScriptRef&& other) noexcept;
  ScriptRef& operator=(ScriptRef&& other) noexcept;
  ~ScriptRef();

  // Holds `object` of the domain `owner` (an empty reference for null). Call inside the domain.
  static ScriptRef Hold(const std::shared_ptr<DomainState>& owner, MonoObject* object);

  explicit operator bool() const { return IsLive(); }
  // Never held an object (a reference whose domain is gone is inert, not empty).
  bool IsEmpty() const { return handle_ == 0; }
  void Reset();

  // The object, for use on the C stack inside a DomainScope of its domain; null when inert.
  MonoObject* Get() const;
  ScriptType Type() const;
  // A shallow copy of the object (referenced objects are shared); empty when inert.
  ScriptRef Clone() const;
  bool SameObject(const ScriptRef& other) const;

 private:
  // Held: the owner is set exactly when `handle` is not 0.
  ScriptRef(std::weak_ptr<DomainState> owner, uint32_t handle);

  uint32_t handle_ = 0;
};

}  // namespace script
