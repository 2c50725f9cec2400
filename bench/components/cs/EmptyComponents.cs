// Script side of bench_components: a component with empty fixed-step, per-frame and late methods,
// the baseline loop over the same methods as delegates, and the allocation counter.
using System;
using System.Collections.Generic;
using System.Reflection;

namespace Bench {
  public class EmptyComponent : Engine.MonoBehaviour {
    void FixedUpdate() {}
    void Update() {}
    void LateUpdate() {}
  }

  public static class Baseline {
    static readonly List<Action> calls = new List<Action>();
    static Action[] frame;

    // The same three methods of `instance`, as delegates, in the scheduler's pass order.
    public static void Collect(object instance) {
      foreach (string name in new[] {"FixedUpdate", "Update", "LateUpdate"}) {
        MethodInfo method = instance.GetType().GetMethod(
            name, BindingFlags.Instance | BindingFlags.NonPublic | BindingFlags.Public);
        calls.Add((Action)Delegate.CreateDelegate(typeof(Action), instance, method));
      }
      frame = null;
    }

    public static void RunFrame() {
      if (frame == null) frame = calls.ToArray();
      for (int i = 0; i < frame.Length; i++) frame[i]();
    }

    public static long AllocatedBytes() { return GC.GetAllocatedBytesForCurrentThread(); }
  }
}
