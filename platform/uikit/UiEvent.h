#pragma once
// UiEvent: the listener list behind a button's click or an event-trigger entry.
//
// A call runs the listeners that were present when it started, in the order they were added; a
// listener added or removed during the call (RemoveAllListeners inside a listener included) takes
// effect from the next call. Each listener runs in its own guard: an error is logged and the next
// listener runs.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Guard.h"

namespace uikit {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // An empty listener is ignored.
  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::make_shared<Listener>(std::move(listener)));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) {
    // The copy keeps the listeners alive even when this event itself goes away during the call.
    auto calls = listeners_;
    for (const auto& listener : calls)
      engine::RunGuarded([&] { (*listener)(args...); });
  }

 private:
  std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace uikit
