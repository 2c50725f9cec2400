// Script side of bench_script_calls.
using System.Runtime.CompilerServices;

namespace Bench {
  // Registered directly with Mono, without the per-domain dispatch: the baseline.
  public static class Direct {
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int Echo(int value);
  }

  public static class Loops {
    static int ticks;

    public static void Tick() { ticks++; }

    // The cheapest safe entry the interpreter allows: the same call inside a try/catch.
    public static void GuardedTick() {
      try {
        Tick();
      } catch (System.Exception) {
        failures++;
      }
    }
    static int failures;

    public static int RoutedLoop(int count) {
      int sum = 0;
      for (int i = 0; i < count; i++) sum += Routed.Echo(i);
      return sum;
    }

    public static int DirectLoop(int count) {
      int sum = 0;
      for (int i = 0; i < count; i++) sum += Direct.Echo(i);
      return sum;
    }
  }
}
