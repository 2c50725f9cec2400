#pragma once
// The main-thread queue as the scripts call it. A null script action is queued as an empty action,
// which fails (logged) when its turn comes, like any other null callback.

#include <utility>

#include "framework/Loom.h"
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
};

}  // namespace Vexa::Core
