#pragma once
// A strong reference from C++ to a script object (a GC handle). Objects move, so C++ holds this and
// never a raw pointer. When the object's domain is disposed the handle is freed first and the
// reference becomes inert: every operation on it does nothing.

#include <cstdint>
#include <memory>

#include <mono/metadata/object-forward.h>

namespace script {

class DomainState;
class ScriptType;

class ScriptRef {
 public:
  ScriptRef() = default;
  ScriptRef(const ScriptRef& other);
  ScriptRef& operator=(const ScriptRef& other);
  ScriptRef(ScriptRef&& other) noexcept;
  ScriptRef& operator=(ScriptRef&& other) noexcept;
  ~ScriptRef();

  // Holds `object` of the domain `owner` (an empty reference for null). Call inside the domain.
  static ScriptRef Hold(const std::shared_ptr<DomainState>& owner, MonoObject* object);

  // False when empty or when its domain has been disposed.
  bool IsAlive() const;
  explicit operator bool() const { return IsAlive(); }
  // Never held an object (a reference whose domain is gone is inert, not empty).
  bool IsEmpty() const { return handle_ == 0; }
  void Reset();

  // The object, for use on the C stack inside a DomainScope of its domain; null when inert.
  MonoObject* Get() const;
  ScriptType Type() const;
  // A shallow copy of the object (referenced objects are shared); empty when inert.
  ScriptRef Clone() const;
  bool SameObject(const ScriptRef& other) const;
  std::shared_ptr<DomainState> Owner() const { return owner_.lock(); }

 private:
  ScriptRef(std::weak_ptr<DomainState> owner, uint32_t handle);

  std::weak_ptr<DomainState> owner_;
  uint32_t handle_ = 0;
};

}  // namespace script
