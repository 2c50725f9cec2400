#pragma once
// The main-thread queue as the scripts call it, and its background runs. A null script action is
// queued as an empty action, which fails (logged) when its turn comes, like any other null
// callback.

#include <cstdint>
#include <utility>

#include "framework/Loom.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/ScriptCallback.h"

namespace Vexa::Core {

class LoomBindings {
 public:
  static void QueueOnMainThread(script::ScriptCallback action) {
    QueueOnMainThread(std::move(action), 0);
  }
  static void QueueOnMainThread(script::ScriptCallback action, float time) {
    if (!action) {
      Loom::QueueOnMainThread(nullptr, time);
      return;
    }
    Loom::QueueOnMainThread(std::move(action), time);
  }
  static void RunAsync(script::ScriptCallback action) {
    if (!action) {
      Loom::RunAsync(nullptr);
      return;
    }
    Loom::RunAsync(std::move(action));
  }
  // The scene object of the component, 0 while there is none.
  static int64_t CurrentObject() {
    engine::Ref<Loom> current = Loom::Current();
    engine::Ref<engine::SceneObject> object = current ? current->gameObject() : nullptr;
    return object ? object->InstanceId() : 0;
  }
  static int GetMaxThreads() { return Loom::maxThreads.load(); }
  static void SetMaxThreads(int value) { Loom::maxThreads = value; }
};

}  // namespace Vexa::Core
