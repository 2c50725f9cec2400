#pragma once
// The main-thread queue as the scripts call it, and its background runs. A null script action is
// queued as an empty action, which fails (logged) when its turn comes, like any other null
// callback.

#include <utility>

#include "framework/EngineWrappers.h"
#include "framework/Loom.h"
#include "platform/script/DomainState.h"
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
  // The calling domain's wrapper of the component; null while there is none.
  static script::ScriptRef CurrentComponent() {
    script::DomainState* domain = script::DomainState::Current();
    if (!domain) return {};
    return EngineWrappers::Wrap(domain->shared_from_this(), Loom::Current().get());
  }
  static int GetMaxThreads() { return Loom::maxThreads.load(); }
  static void SetMaxThreads(int value) { Loom::maxThreads = value; }
};

}  // namespace Vexa::Core
