// Script callbacks handed to native code.
using System;
using System.Threading;
using Json;
using Script.Platform.Pay;

namespace JsonTests {
  public static class Callbacks {
    static int mainThread;
    static string got = "";
    static int treeCalls;

    public static void HandPayed() {
      mainThread = Thread.CurrentThread.ManagedThreadId;
      Native.KeepPayed(data => {
        got = data.code + " " + data.receipt + " on " +
              (Thread.CurrentThread.ManagedThreadId == mainThread ? "the main thread" : "another thread");
      });
    }

    public static string Got() {
      return got;
    }

    public static void HandFloatGetter() {
      Native.KeepFloatGetter(() => 2.5f);
    }

    public static string HandLongInt() {
      try {
        Native.KeepLongInt((a, b) => {});
        return "handed";
      } catch (Exception e) {
        return e.GetType().Name + ": " + e.Message;
      }
    }

    public static void HandListTest() {
      Native.KeepListTest(list => list.Count > 1);
    }

    public static void HandItemPredicate() {
      Native.KeepItemPredicate(item => item.count > 2);
    }

    public static void HandTree() {
      Native.KeepTree(tree => ++treeCalls);
    }

    public static int TreeCalls() {
      return treeCalls;
    }
  }
}
