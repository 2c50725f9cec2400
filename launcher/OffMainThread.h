#pragma once
// Work too long for one frame (reading a large manifest, a durable write): it runs on a pool
// thread and its result is handed to the main thread in a later frame, while its owner is there.

#include <functional>
#include <memory>

#include "framework/Loom.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

template <class Result>
void OffMainThread(engine::Ref<engine::Behaviour> owner, std::function<Result()> work,
                   std::function<void(Result&)> then) {
  Vexa::Core::Loom::RunAsync([owner, work = std::move(work), then = std::move(then)] {
    auto result = std::make_shared<Result>(work());
    Vexa::Core::Loom::QueueOnMainThread([owner, result, then] {
      if (owner) then(*result);
    });
  });
}
