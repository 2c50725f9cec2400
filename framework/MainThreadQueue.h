#pragma once
// MainThreadQueue: the storage of the main-thread queue. Any thread appends; the main thread runs
// each action in its own guard. The immediate actions go through a lock-free linked queue that
// keeps one order across threads (LinkedActionQueue); the due delayed ones are moved under a lock
// into a reused batch and run outside it. A warmed-up queue allocates nothing per item.

#include <mutex>
#include <vector>

#include "framework/LinkedActionQueue.h"
#include "framework/QueuedAction.h"

namespace Vexa::Core {

class MainThreadQueue {
 public:
  struct DelayedQueueItem {
    double time;  // due time on the engine's frame clock, in seconds
    QueuedAction action;
  };

  // Any thread.
  void Queue(QueuedAction&& action);
  void QueueDelayed(QueuedAction action, double due_time);

  // Main thread: runs the immediate actions in queuing order, then the delayed ones due at `now`,
  // those due together last-queued first. Actions queued meanwhile wait for the next run.
  void RunDue(double now);

 private:
  void RunDelayed(double now);
  // Moves the items due at `now`, in queuing order, to current_delayed_; the rest keep their order.
  void TakeDueDelayed(double now);

  LinkedActionQueue actions_;
  std::mutex delayed_lock_;
  std::vector<DelayedQueueItem> delayed_;

  // This run's due delayed items; main thread only.
  std::vector<DelayedQueueItem> current_delayed_;
};

}  // namespace Vexa::Core
