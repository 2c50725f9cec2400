#include "script_host/bindings/DelayedCalls.h"

#include <algorithm>

#include "framework/Loom.h"
#include "platform/base/Executor.h"
#include "platform/base/ShellContext.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/script/DomainState.h"

namespace Vexa::Helper {

// One wait, as the timer thread sees it: nothing of the engine but its shared clock and scale.
struct DelayedCalls::Wait {
  float seconds = 0;
  std::shared_ptr<Token> token;
  std::weak_ptr<engine::EngineObject> carrier;
  std::shared_ptr<const engine::Clock> clock;
  std::shared_ptr<const std::atomic<float>> scale;
  base::Executor* executor = nullptr;
  double start = 0;

  // Main thread.
  static Wait Begin(float seconds, std::shared_ptr<Token> token,
                    std::weak_ptr<engine::EngineObject> carrier) {
    engine::Engine& running = engine::Engine::Current();
    Wait wait{seconds,
              std::move(token),
              std::move(carrier),
              running.sharedClock(),
              running.sharedTimeScale(),
              &base::ShellContext::Current().executor()};
    wait.start = wait.clock->Now();
    return wait;
  }
  // Any thread: the next wait on the same clock.
  Wait Next(float next_seconds, std::shared_ptr<Token> next_token) const {
    Wait wait = *this;
    wait.seconds = next_seconds;
    wait.token = std::move(next_token);
    wait.start = clock->Now();
    return wait;
  }

  bool Ended() const {
    if (token->cancelled.load() || carrier.expired()) return true;
    const float pace = scale->load(std::memory_order_relaxed);
    return pace != 0 && seconds * 1000.0 / pace <= (clock->Now() - start) * 1000.0;
  }
};

DelayedCalls::MethodKey DelayedCalls::KeyOf(const script::ScriptMethod& method) {
  std::shared_ptr<script::DomainState> owner = method.Owner();
  return {owner ? owner->serial : 0, method.Method()};
}

uint64_t DelayedCalls::Keep(const script::ScriptRef& instance, const script::ScriptMethod& method,
                            const engine::Ref<engine::EngineObject>& carrier) {
  const uint64_t id = nextCall_++;
  calls_.emplace(id, Call{instance, method, carrier});
  return id;
}

std::shared_ptr<DelayedCalls::Token> DelayedCalls::Replace(
    Registry& registry, const MethodKey& key, const engine::Ref<engine::EngineObject>& carrier) {
  auto token = std::make_shared<Token>();
  std::lock_guard lock(mutex_);
  registry[key] = Entry{token, carrier.weak()};
  return token;
}

std::optional<DelayedCalls::Entry> DelayedCalls::Current(const Registry& registry,
                                                         const MethodKey& key) const {
  std::lock_guard lock(mutex_);
  auto found = registry.find(key);
  if (found == registry.end()) return std::nullopt;
  return found->second;
}

void DelayedCalls::RemoveOwn(Registry& registry, const MethodKey& key,
                             const std::shared_ptr<Token>& token) {
  std::lock_guard lock(mutex_);
  auto found = registry.find(key);
  if (found != registry.end() && found->second.token == token) registry.erase(found);
}

bool DelayedCalls::Pending(const Registry& registry, const MethodKey& key) const {
  std::optional<Entry> entry = Current(registry, key);
  if (!entry || entry->token->cancelled.load()) return false;
  std::shared_ptr<engine::EngineObject> carrier = entry->carrier.lock();
  return carrier && carrier->IsAlive();
}

void DelayedCalls::After(Wait wait, std::function<void()> then) {
  if (wait.Ended()) {
    then();
    return;
  }
  base::Executor* executor = wait.executor;
  executor->After(std::chrono::milliseconds(1),
                  [this, wait = std::move(wait), then = std::move(then)]() mutable {
                    After(std::move(wait), std::move(then));
                  });
}

void DelayedCalls::Invoke(const script::ScriptRef& instance, const script::ScriptMethod& method,
                          float time, const engine::Ref<engine::EngineObject>& carrier) {
  const MethodKey key = KeyOf(method);
  std::shared_ptr<Token> token = Replace(invokeTokens_, key, carrier);
  const uint64_t call = Keep(instance, method, carrier);
  std::weak_ptr<engine::EngineObject> watched = carrier.weak();
  auto finish = [this, call, key, token, watched] { FinishSingle(call, key, token, watched); };
  if (time > 0) {
    After(Wait::Begin(time, token, watched), std::move(finish));
  } else {
    finish();
  }
}

void DelayedCalls::FinishSingle(uint64_t call, MethodKey key, std::shared_ptr<Token> token,
                                std::weak_ptr<engine::EngineObject> carrier) {
  if (token->cancelled.load() || carrier.expired()) {
    QueueDrop(call);
  } else {
    QueueRun(call, /*last=*/true);
  }
  RemoveOwn(invokeTokens_, key, token);
}

void DelayedCalls::InvokeRepeating(const script::ScriptRef& instance,
                                   const script::ScriptMethod& method, float time, float interval,
                                   const engine::Ref<engine::EngineObject>& carrier) {
  const MethodKey key = KeyOf(method);
  std::shared_ptr<Token> token = Replace(invokeRepeatingTokens_, key, carrier);
  const uint64_t call = Keep(instance, method, carrier);
  std::weak_ptr<engine::EngineObject> watched = carrier.weak();
  const float every = std::max(interval, kMinimumRepeatInterval);
  Wait first = Wait::Begin(time, token, std::move(watched));
  if (time > 0) {
    After(first, [this, call, key, every, first] { RepeatPass(call, key, every, first); });
  } else {
    RepeatPass(call, key, every, first);
  }
}

// One pass of a repeating call's loop: it follows the method's current entry.
void DelayedCalls::RepeatPass(uint64_t call, MethodKey key, float interval, const Wait& last) {
  std::optional<Entry> entry = Current(invokeRepeatingTokens_, key);
  if (!entry || entry->token->cancelled.load()) {
    if (entry) RemoveOwn(invokeRepeatingTokens_, key, entry->token);
    QueueDrop(call);
    return;
  }
  if (last.carrier.expired()) {
    entry->token->cancelled = true;
  } else {
    QueueRun(call, /*last=*/false);
  }
  Wait next = last.Next(interval, entry->token);
  After(next, [this, call, key, interval, next] { RepeatPass(call, key, interval, next); });
}

void DelayedCalls::QueueRun(uint64_t call, bool last) {
  Vexa::Core::Loom::QueueOnMainThread([this, call, last] {
    auto found = calls_.find(call);
    if (found == calls_.end()) return;
    Call run = last ? std::move(found->second) : found->second;
    if (last) calls_.erase(found);
    if (run.carrier) run.method.Invoke(run.instance);
  });
}

void DelayedCalls::QueueDrop(uint64_t call) {
  Vexa::Core::Loom::QueueOnMainThread([this, call] { calls_.erase(call); });
}

void DelayedCalls::Cancel(const script::ScriptMethod& method) {
  const MethodKey key = KeyOf(method);
  std::lock_guard lock(mutex_);
  for (Registry* registry : {&invokeTokens_, &invokeRepeatingTokens_}) {
    auto found = registry->find(key);
    if (found != registry->end()) found->second.token->cancelled = true;
  }
}

bool DelayedCalls::IsPending(const script::ScriptMethod& method) const {
  const MethodKey key = KeyOf(method);
  return Pending(invokeTokens_, key) || Pending(invokeRepeatingTokens_, key);
}

size_t DelayedCalls::EntryCount() const {
  std::lock_guard lock(mutex_);
  return invokeTokens_.size() + invokeRepeatingTokens_.size();
}

}  // namespace Vexa::Helper
