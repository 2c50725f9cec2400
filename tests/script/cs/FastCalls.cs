// Script code that the fast-path tests call through FastMethod.
using System;
using System.Collections.Generic;
using System.Threading;

namespace ScriptTests {
  public static class FastCalls {
    public static int calls;
    public static string trace = "";

    public static void Count() { calls++; }
    public static int Calls() { return calls; }
    public static bool Not(bool value) { return !value; }
    public static long Shift(long value) { return value << 33; }
    public static float Half(float value) { return value / 2; }
    public static double Sum(double a, double b) { return a + b; }
    public static double Mix(long whole, float part, double more, bool negate) {
      double sum = whole + part + more;
      return negate ? -sum : sum;
    }
    public static void Digits(int a, int b, int c, int d) { calls = a * 1000 + b * 100 + c * 10 + d; }

    public static int Fail(int value) {
      if (value < 0) throw new InvalidOperationException("negative " + value);
      return value;
    }
    public static int Unwinds(int value) {
      try {
        return Fail(value);
      } finally {
        calls += 10;
      }
    }
    public static int Length(bool missing) {
      string text = missing ? null : "text";
      return text.Length;
    }
    public static void AbortSelf() { Thread.CurrentThread.Abort(); }

    public static int Nested(int depth) { return depth == 0 ? TraceHere() : Nested(depth - 1) + 1; }
    static int TraceHere() {
      trace = Fixture.Native.Trace();
      return 0;
    }
    public static string Trace() { return trace; }

    // Builds linked garbage and checks it after whatever collections ran meanwhile: 496 when the
    // objects survived intact.
    public static int Churn(int seed) {
      var kept = new List<int[]>();
      for (int i = 0; i < 32; i++) {
        kept.Add(new int[] { seed, i, seed ^ i });
        GC.KeepAlive(new byte[256]);
      }
      int sum = 0;
      foreach (int[] item in kept) {
        if (item[0] != seed || item[2] != (seed ^ item[1])) return -1;
        sum += item[1];
      }
      return sum;
    }
  }
}
