using System;
using System.Threading.Tasks;

namespace Vexa.Core {
  // An asynchronous wait for the scripts, on the frame clock of the main-thread queue.
  public static class TimeMgr {
    // A task that completes in the first frame at least delayInMs milliseconds of frame time
    // later. A negative delay is invalid: the task then carries the failure instead of throwing.
    public static Task Delay(int delayInMs) {
      var done = new TaskCompletionSource<bool>();
      if (delayInMs < 0)
        done.SetException(new ArgumentOutOfRangeException("delayInMs", delayInMs, "negative delay"));
      else
        Loom.QueueOnMainThread(() => done.TrySetResult(true), delayInMs / 1000f);
      return done.Task;
    }
  }
}
