#pragma once
// SingletonComponent<T>: base of scene components that exist once at a time (T derives from
// SingletonComponent<T>). The first to wake becomes the instance; a later, different one destroys
// its own scene object. Instance() finds a live one or creates one on a new hidden, unsaved scene
// object. Main thread.

#include <mutex>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Lookup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

template <class T>
class SingletonComponent : public engine::Behaviour {
 public:
  static engine::Ref<T> Instance() {
    if (m_Instance) return m_Instance;
    std::lock_guard lock(m_Syslock);
    m_Instance = engine::FindObjectOfType<T>();
    if (!m_Instance) {
      engine::Ref<engine::SceneObject> object = engine::SceneObject::Create();
      object->SetHideFlags(engine::HideFlags::HideAndDontSave);
      m_Instance = object->AddComponent<T>();
    }
    return m_Instance;
  }

  // Whether a live instance is registered; creates nothing.
  static bool IsBuild() { return m_Instance != nullptr; }

 protected:
  // Derived classes that override it call this form first.
  void Awake() override {
    if (!m_Instance) {
      m_Instance = engine::Ref<T>(static_cast<T*>(this));
    } else if (m_Instance.get() != this) {
      engine::Destroy(gameObject());
    }
    // Instance() may have registered this very component before it woke; it stays.
    AfterAwake();
  }
  virtual void AfterAwake() {}

 private:
  static inline engine::Ref<T> m_Instance;
  static inline std::mutex m_Syslock;
};
