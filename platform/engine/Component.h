#pragma once
// Component: a part of a scene object. The engine calls the life-cycle hooks (wake-up, start, the
// fixed-step, per-frame and late per-frame calls) and delivers messages by name through Receive.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineObject.h"
#include "platform/engine/Message.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public EngineObject {
 public:
  Ref<SceneObject> gameObject() const;
  Ref<Transform> transform() const;
  std::string Name() const override;

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool include_inactive = false) const;

  // A new component with this one's settings, for a cloned object (SceneObject::Instantiate);
  // none for a class that is not copied.
  virtual std::shared_ptr<Component> Clone() const { return nullptr; }

  // Every engine message reaches a component here; the default routes the known ones to the hooks
  // below. Script adaptors override it to forward messages by name. True when this component has
  // a method of that name.
  virtual bool Receive(std::string_view message, const MessageArg& arg);

 protected:
  friend class SceneObject;
  friend class Engine;
  virtual void Awake() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationFocus(bool /*has_focus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Whether the engine calls this component's Start and per-frame hooks (behaviours: when enabled).
  virtual bool IsUpdatable() const { return false; }

 private:
  SceneObject* owner_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_sent_ = false;
};

}  // namespace engine

#include "platform/engine/SceneObject.h"

namespace engine {

template <class T>
Ref<T> Component::GetComponent() const {
  return gameObject()->template GetComponent<T>();
}

template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool include_inactive) const {
  return gameObject()->template GetComponentsInChildren<T>(include_inactive);
}

}  // namespace engine
