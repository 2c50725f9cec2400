#pragma once
// The delayed and repeating calls of script methods (a script component's "Invoke" and
// "InvokeRepeating" by method name). Each call waits on a timer thread, polling every millisecond:
// the wait ends when it is cancelled, when the component that carries the instance is gone, or
// when its delay has passed on the engine's clock divided by the time scale (a scale of 0 holds
// it). The script method itself runs on the main thread, through the main-thread queue.
//
// One registry per kind holds, for each script method, the entry of its latest call; every
// instance of a class shares the entry of a method. Cancelling marks the entry; the call's own
// routine removes its entry (never a newer call's) when it ends. The registries are used from the
// timer thread and the main thread and are locked; the script side of a call (instance and
// method) stays on the main thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/script/ScriptMethod.h"
#include "platform/script/ScriptRef.h"

namespace Vexa::Helper {

class DelayedCalls {
 public:
  // The shortest repeat interval, in seconds; shorter ones are raised to it.
  static constexpr float kMinimumRepeatInterval = 0.01f;

  DelayedCalls() = default;
  DelayedCalls(const DelayedCalls&) = delete;
  DelayedCalls& operator=(const DelayedCalls&) = delete;

  // Main thread. `carrier` is the component that carries `instance`.
  void Invoke(const script::ScriptRef& instance, const script::ScriptMethod& method, float time,
              const engine::Ref<engine::EngineObject>& carrier);
  void InvokeRepeating(const script::ScriptRef& instance, const script::ScriptMethod& method,
                       float time, float interval,
                       const engine::Ref<engine::EngineObject>& carrier);
  void Cancel(const script::ScriptMethod& method);
  // A call of the method waits (single calls first), not cancelled and its carrier alive.
  bool IsPending(const script::ScriptMethod& method) const;
  // Entries in either registry, cancelled ones included.
  size_t EntryCount() const;

 private:
  using MethodKey = std::pair<uint64_t, const void*>;  // domain serial, method
  struct Token {
    std::atomic<bool> cancelled{false};
  };
  struct Entry {
    std::shared_ptr<Token> token;
    std::weak_ptr<engine::EngineObject> carrier;
  };
  using Registry = std::map<MethodKey, Entry>;
  struct Call {
    script::ScriptRef instance;
    script::ScriptMethod method;
    engine::Ref<engine::EngineObject> carrier;
  };
  struct Wait;

  static MethodKey KeyOf(const script::ScriptMethod& method);
  uint64_t Keep(const script::ScriptRef& instance, const script::ScriptMethod& method,
                const engine::Ref<engine::EngineObject>& carrier);
  std::shared_ptr<Token> Replace(Registry& registry, const MethodKey& key,
                                 const engine::Ref<engine::EngineObject>& carrier);
  // The method's current entry, when there is one.
  std::optional<Entry> Current(const Registry& registry, const MethodKey& key) const;
  void RemoveOwn(Registry& registry, const MethodKey& key, const std::shared_ptr<Token>& token);
  bool Pending(const Registry& registry, const MethodKey& key) const;

  // Runs `then` once the wait ends (at once when it has ended already).
  void After(Wait wait, std::function<void()> then);
  void FinishSingle(uint64_t call, MethodKey key, std::shared_ptr<Token> token,
                    std::weak_ptr<engine::EngineObject> carrier);
  void RepeatPass(uint64_t call, MethodKey key, float interval, const Wait& last);
  // Queue the call / the end of the call on the main thread.
  void QueueRun(uint64_t call, bool last);
  void QueueDrop(uint64_t call);

  mutable std::mutex mutex_;
  Registry invokeTokens_;
  Registry invokeRepeatingTokens_;
  // Main thread only: the script side of each call still under way.
  std::map<uint64_t, Call> calls_;
  uint64_t nextCall_ = 1;
};

}  // namespace Vexa::Helper
