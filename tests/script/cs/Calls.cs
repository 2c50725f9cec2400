// Script code the tests call: each method crosses into native code in one way.
using System;

namespace ScriptTests {
  public static class Calls {
    public static int sum;

    public static int Sum() { return sum; }
    public static int CallAdd(int a, int b) { return Fixture.Native.Add(a, b); }
    public static string Echo(string text) { return Fixture.Native.Echo(text); }
    public static string EchoUtf8(string text) { return Fixture.Native.EchoUtf8(text); }
    public static long Combine(long v, float f, double d, bool negate) {
      return Fixture.Native.Combine(v, f, d, negate);
    }
    public static string TraceHere() { return Fixture.Native.Trace(); }
    public static string Describe(object value) { return Fixture.Native.Describe(value); }

    public static string CatchThrow(string message) {
      try {
        Fixture.Native.Throw(message);
        return "no exception";
      } catch (InvalidOperationException e) {
        return e.Message;
      }
    }

    public static string PickPlayer() { return Fixture.Native.Pick<HotScript.Player>().Describe(); }
    public static string PickActor() { return Fixture.Native.Pick<HotScript.BaseActor>().Describe(); }

    public static void HandInt() { Fixture.Native.KeepInt(x => sum += x); }
    public static void HandThrowingInt() {
      Fixture.Native.KeepInt(x => { throw new InvalidOperationException("callback got " + x); });
    }
    public static void HandAction() { Fixture.Native.KeepAction(() => sum += 1); }
    public static void HandPair() { Fixture.Native.KeepPair((a, b) => sum += (int)a + b); }
    public static void HandPredicate() { Fixture.Native.KeepPredicate(s => s.Length > 2); }
    public static void HandPlayer() { Fixture.Native.KeepPlayer(p => sum += p.score); }
    public static void HandFilter() { Fixture.Native.KeepFilter((v, n) => v > 0 && n == "ok"); }

    public static string CatchHandPair() {
      try {
        HandPair();
        return "accepted";
      } catch (NotSupportedException e) {
        return e.Message;
      }
    }

    public static void Log(string text) { Engine.Debug.Log(text); }
    public static void LogLevels(object value) {
      Engine.Debug.Log(value);
      Engine.Debug.LogWarning(value);
      Engine.Debug.LogError(value);
    }
    public static string Shape(string text) { return Zumrin.ArabicFixer.Fix(text); }
    public static string Shape3(string text, bool tashkeel, bool hindu) {
      return Zumrin.ArabicFixer.Fix(text, tashkeel, hindu);
    }
  }
}
