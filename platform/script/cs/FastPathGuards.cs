// Guards of FastMethod's JIT path: native code calls the compiled Call of the guard for its
// signature, which runs the target's delegate inside a try/catch, so that no managed exception
// unwinds into native frames. The exception comes back through `error`.
using System;
using System.Reflection;
using System.Threading;

namespace FastPath {
  // Delegates of the targets of one delegate type, by slot. Grows copy-on-write, so that calls
  // read it without a lock.
  static class Slots<D> where D : class {
    public static D[] items;

    // The slot of `target`'s delegate, made on the first request.
    public static int Add(MethodInfo target) {
      for (;;) {
        D[] old = items;
        int count = old == null ? 0 : old.Length;
        for (int i = 0; i < count; i++) {
          if (((Delegate)(object)old[i]).Method.Equals(target)) return i;
        }
        D[] grown = new D[count + 1];
        if (old != null) Array.Copy(old, grown, count);
        grown[count] = (D)(object)Delegate.CreateDelegate(typeof(D), target);
        if (Interlocked.CompareExchange(ref items, grown, old) == old) return count;
      }
    }
  }

  static class Caught {
    // An abort would be raised again at the end of the catch and leave the guard.
    public static Exception Keep(Exception e) {
      if (e is ThreadAbortException) Thread.ResetAbort();
      return e;
    }
  }

  public static class VoidGuard {
    public static int Add(MethodInfo target) { return Slots<Action>.Add(target); }
    public static void Call(int slot, ref Exception error) {
      try {
        Slots<Action>.items[slot]();
      } catch (Exception e) {
        error = Caught.Keep(e);
      }
    }
  }

  public static class VoidGuard<A0> {
    public static int Add(MethodInfo target) { return Slots<Action<A0>>.Add(target); }
    public static void Call(int slot, A0 a0, ref Exception error) {
      try {
        Slots<Action<A0>>.items[slot](a0);
      } catch (Exception e) {
        error = Caught.Keep(e);
      }
    }
  }

  public static class VoidGuard<A0, A1> {
    public static int Add(MethodInfo target) { return Slots<Action<A0, A1>>.Add(target); }
    public static void Call(int slot, A0 a0, A1 a1, ref Exception error) {
      try {
        Slots<Action<A0, A1>>.items[slot](a0, a1);
      } catch (Exception e) {
        error = Caught.Keep(e);
      }
    }
  }

  public static class VoidGuard<A0, A1, A2> {
    public static int Add(MethodInfo target) { return Slots<Action<A0, A1, A2>>.Add(target); }
    public static void Call(int slot, A0 a0, A1 a1, A2 a2, ref Exception error) {
      try {
        Slots<Action<A0, A1, A2>>.items[slot](a0, a1, a2);
      } catch (Exception e) {
        error = Caught.Keep(e);
      }
    }
  }

  public static class VoidGuard<A0, A1, A2, A3> {
    public static int Add(MethodInfo target) { return Slots<Action<A0, A1, A2, A3>>.Add(target); }
    public static void Call(int slot, A0 a0, A1 a1, A2 a2, A3 a3, ref Exception error) {
      try {
        Slots<Action<A0, A1, A2, A3>>.items[slot](a0, a1, a2, a3);
      } catch (Exception e) {
        error = Caught.Keep(e);
      }
    }
  }

  public static class Guard<R> {
    public static int Add(MethodInfo target) { return Slots<Func<R>>.Add(target); }
    public static R Call(int slot, ref Exception error) {
      try {
        return Slots<Func<R>>.items[slot]();
      } catch (Exception e) {
        error = Caught.Keep(e);
      }
      return default(R);
    }
  }

  public static class Guard<A0, R> {
    public static int Add(MethodInfo target) { return Slots<Func<A0, R>>.Add(target); }
    public static R Call(int slot, A0 a0, ref Exception error) {
      try {
        return Slots<Func<A0, R>>.items[slot](a0);
      } catch (Exception e) {
        error = Caught.Keep(e);
      }
      return default(R);
    }
  }

  public static class Guard<A0, A1, R> {
    public static int Add(MethodInfo target) { return Slots<Func<A0, A1, R>>.Add(target); }
    public static R Call(int slot, A0 a0, A1 a1, ref Exception error) {
      try {
        return Slots<Func<A0, A1, R>>.items[slot](a0, a1);
      } catch (Exception e) {
        error = Caught.Keep(e);
      }
      return default(R);
    }
  }

  public static class Guard<A0, A1, A2, R> {
    public static int Add(MethodInfo target) { return Slots<Func<A0, A1, A2, R>>.Add(target); }
    public static R Call(int slot, A0 a0, A1 a1, A2 a2, ref Exception error) {
      try {
        return Slots<Func<A0, A1, A2, R>>.items[slot](a0, a1, a2);
      } catch (Exception e) {
        error = Caught.Keep(e);
      }
      return default(R);
    }
  }

  public static class Guard<A0, A1, A2, A3, R> {
    public static int Add(MethodInfo target) { return Slots<Func<A0, A1, A2, A3, R>>.Add(target); }
    public static R Call(int slot, A0 a0, A1 a1, A2 a2, A3 a3, ref Exception error) {
      try {
        return Slots<Func<A0, A1, A2, A3, R>>.items[slot](a0, a1, a2, a3);
      } catch (Exception e) {
        error = Caught.Keep(e);
      }
      return default(R);
    }
  }
}
