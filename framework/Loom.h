#pragma once
// Loom: hands work from any thread to the main thread. One component, on the scene object "Loom"
// that survives scene loads, runs the queued actions once a frame in its Update: the immediate ones
// in queuing order, then the delayed ones that are due (those due together last-queued first).
// Each action runs in its own guard and outside the queue's locks; an action queued while a run is
// under way waits for the next frame. RunAsync runs background work on a lane of the shell's
// executor, at most maxThreads at once.
//
// The queue, the component and the counters belong to the shell context: actions queued before
// Init are kept and run once the component exists; a new context starts with none.

#include <any>
#include <type_traits>
#include <utility>

#include "framework/MainThreadQueue.h"
#include "framework/QueuedAction.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Vexa::Core {

// A callback of the one-argument queue form: takes the argument as a std::any.
template <class F>
concept ArgumentAction = (std::is_invocable_v<std::decay_t<F>&, std::any&>);

class Loom : public engine::Behaviour {
 public:
  // Cap on background actions running at once (6 in a new context); Init sets it to the
  // processor count.
  struct MaxThreads {
    int load() const;
    MaxThreads& operator=(int value);
  };
  static inline MaxThreads maxThreads;

  // Creates the component; registered by the app to run before the first scene loads. Logs
  // "Loom ProcessorCount, {0}". Does nothing while a component is alive.
  static void Init();
  static engine::Ref<Loom> Current();

  // Any thread. A delay of 0 or less runs the action in the next frame; a positive delay (seconds)
  // in the first frame whose time reaches the frame time now plus the delay.
  static void QueueOnMainThread(QueuedAction action, float time = 0);

  // Any thread. Runs action(p) on the main thread; p is handed over unchanged. The action is any
  // callable taking a std::any (by value or reference).
  template <ArgumentAction F>
  static void QueueOnMainThread(F&& action, std::any p, float time = 0) {
    QueueOnMainThread(
        QueuedAction([action = std::forward<F>(action), p = std::move(p)]() mutable { action(p); }),
        time);
  }

  // Any thread. Runs `a` on a pool thread once fewer than maxThreads background actions are
  // unfinished; until then the caller waits in 1 ms sleeps. A throwing action is logged.
  static void RunAsync(QueuedAction a);
  // Background actions started and not yet finished.
  static int numThreads();

 protected:
  void Update() override;

 private:
  static double FrameTimeNow();
  static void ClaimWorkerSlot();
  static void RunAction(QueuedAction& action);
};

}  // namespace Vexa::Core
