/*
 * Holds the delayed lock only while due items are moved out, so a running action can queue another
 * delay without deadlocking.
 */
#include "framework/MainThreadQueue.h"

#include "platform/engine/Guard.h"

namespace Vexa::Core {

void MainThreadQueue::Queue(QueuedAction&& action) {
  actions_.Push(std::move(action));
}

void MainThreadQueue::QueueDelayed(QueuedAction action, double due_time) {
  std::lock_guard lock(delayed_lock_);
  delayed_.push_back({due_time, std::move(action)});
}

void MainThreadQueue::RunDue(double now) {
  actions_.RunLinked();
  RunDelayed(now);
}

void MainThreadQueue::RunDelayed(double now) {
  TakeDueDelayed(now);
  // Due together: the one queued last runs first.
  for (auto item = current_delayed_.rbegin(); item != current_delayed_.rend(); ++item)
    engine::RunGuarded(item->action);
  current_delayed_.clear();
}

void MainThreadQueue::TakeDueDelayed(double now) {
  std::lock_guard lock(delayed_lock_);
  // Compacts in place: for due times 1, 5, 2, 6 and now 2, items 1 and 2 move out while 5 and 6
  // slide to the front.
  auto kept = delayed_.begin();
  for (auto item = delayed_.begin(); item != delayed_.end(); ++item) {
    if (item->time <= now) {
      current_delayed_.push_back(std::move(*item));
    } else {
      // Skips moving an item onto itself, which could empty its action.
      if (kept != item) *kept = std::move(*item);
      ++kept;
    }
  }
  delayed_.erase(kept, delayed_.end());
}

}  // namespace Vexa::Core
