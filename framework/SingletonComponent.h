#pragma once
// SingletonComponent<T>: base of scene components that exist once at a time (T derives from
// SingletonComponent<T>). The first to wake becomes the instance; a later, different one destroys
// its own scene object. Instance() finds a live one or creates one on a new hidden, unsaved scene
// object. The registered instance belongs to the shell context. Main thread.

#include <mutex>

#include "platform/base/ShellContext.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Lookup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

template <class T>
class SingletonComponent : public engine::Behaviour {
 public:
  static engine::Ref<T> Instance() {
    Slot& slot = Registered();
    if (slot.m_Instance) return slot.m_Instance;
    std::lock_guard lock(slot.m_Syslock);
    slot.m_Instance = engine::FindObjectOfType<T>();
    if (!slot.m_Instance) {
      engine::Ref<engine::SceneObject> object = engine::SceneObject::Create();
      object->SetHideFlags(engine::HideFlags::HideAndDontSave);
      slot.m_Instance = object->AddComponent<T>();
    }
    return slot.m_Instance;
  }

  // Whether a live instance is registered; creates nothing.
  static bool IsBuild() { return Registered().m_Instance != nullptr; }

 protected:
  // Derived classes that override it call this form first.
  void Awake() override {
    engine::Ref<T>& m_Instance = Registered().m_Instance;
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
  // One per T in each shell context.
  struct Slot {
    engine::Ref<T> m_Instance;
    std::mutex m_Syslock;
  };
  static Slot& Registered() { return base::ShellContext::Current().Get<Slot>(); }
};
