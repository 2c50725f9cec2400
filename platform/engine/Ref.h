#pragma once
// Ref<T>: how engine objects are held. It never dangles, and a destroyed object compares equal to
// none (nullptr), like a missing one.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class EngineObject;

// Raised when code reaches through a reference to a destroyed or missing object; the guard around
// the running callback logs it.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& object) : object_(object) {}
  Ref(T* object) {
    if (object) object_ = std::static_pointer_cast<T>(object->shared_from_this());
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : object_(other.weak()) {}

  // The object while it is alive, else nullptr. Objects are freed only at the end of a frame, so
  // the pointer stays valid for the rest of the current callback.
  T* get() const {
    std::shared_ptr<T> object = object_.lock();
    return object && object->IsAlive() ? object.get() : nullptr;
  }
  T* operator->() const {
    T* object = get();
    if (!object)
      throw MissingReferenceError("the referenced object has been destroyed or was never set");
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& ref, std::nullptr_t) { return !ref; }
  // Two references are equal when both are none or both name the same live object.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
  }

  const std::weak_ptr<T>& weak() const { return object_; }

 private:
  std::weak_ptr<T> object_;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace engine
