// Script code that native code must survive: throwing type initializers and open generics.
using System;

namespace ScriptTests {
  public static class BadStatic {
    public static int value = 1;
    static BadStatic() { throw new InvalidOperationException("static constructor failed"); }
    public static int Read() { return value; }
  }

  // No static constructor: the field initializer runs as the type initializer.
  public static class BadInit {
    public static int value = Thrower();
    static int Thrower() { throw new InvalidOperationException("field initializer failed"); }
    public static int Read() { return value; }
  }

  public class BadInstance {
    public static int count = Thrower();
    static BadInstance() {}
    static int Thrower() { throw new InvalidOperationException("instance type initializer failed"); }
    public int Get() { return 5; }
  }

  public class Open<T> {
    public static int count = 3;
    public T item;
    public static int Count() { return count; }
    public class Inner {
      public int x;
    }
  }

  public class ClosedOpen : Open<int> {}
  public class StillOpen<U> : Open<U> {}

  public struct OpenPair<T> {
    public T first;
  }

  // Loads only where the fixture assembly is loaded too.
  public struct NeedsFixture {
    public HotScript.Vec position;
  }

  public static class Hostile {
    public static int Generic<T>(T value) { return 1; }
    public static int RunGame<T>() { return 1; }
    public static int Fine() { return 7; }
    public static int TakeNeedsFixture(NeedsFixture value) { return 1; }
    public static int CatchBadStatic() {
      try {
        return BadStatic.value;
      } catch (TypeInitializationException) {
        return -1;
      }
    }
  }
}
