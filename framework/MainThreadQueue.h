#pragma once
// MainThreadQueue: the storage of the main-thread queue. Any thread appends; the main thread takes
// everything queued so far in one swap under each lock and runs it outside the locks, each action
// in its own guard. The batch buffers are swapped and reused, so a warmed-up queue allocates
// nothing per item.

#include <mutex>
#include <vector>

#include "framework/QueuedAction.h"

namespace Vexa::Core {

class MainThreadQueue {
 public:
  struct DelayedQueueItem {
    double time;  // due time on the engine's frame clock, in seconds
    QueuedAction action;
  };

  // Any thread.
  void Queue(QueuedAction action);
  void QueueDelayed(QueuedAction action, double due_time);

  // Main thread: runs the immediate actions in queuing order, then the delayed ones due at `now`,
  // those due together last-queued first. Actions queued meanwhile wait for the next run.
  void RunDue(double now);

 private:
  void RunImmediate();
  void RunDelayed(double now);
  // Moves the items due at `now`, in queuing order, to current_delayed_; the rest keep their order.
  void TakeDueDelayed(double now);

  std::mutex actions_lock_;
  std::vector<QueuedAction> actions_;
  std::mutex delayed_lock_;
  std::vector<DelayedQueueItem> delayed_;

  // This run's batches; main thread only.
  std::vector<QueuedAction> current_actions_;
  std::vector<DelayedQueueItem> current_delayed_;
};

}  // namespace Vexa::Core
