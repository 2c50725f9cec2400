// Game scripts that use the runtime the way game code does, and scripts that try to break the host.
// Each case returns a short text of what it saw; the host test compares it with the expected one.
using System;
using System.Globalization;
using System.IO;
using System.Runtime.InteropServices;
using System.Threading;
using System.Threading.Tasks;

namespace HotScript {
  public static class Everyday {
    // Writes and reads a file under App.persistentAssetsPath.
    public static string Files() {
      string path = Path.Combine(App.Instance.persistentAssetsPath, "save.txt");
      File.WriteAllText(path, "level 7");
      string back = File.ReadAllText(path);
      File.Delete(path);
      return back + "|" + File.Exists(path);
    }

    public static string Dates() {
      DateTime now = DateTime.Now;
      TimeZoneInfo zone = TimeZoneInfo.Local;
      DateTime utc = DateTime.UtcNow;
      return (now.Year >= 2020) + "|" + (zone != null) + "|" + (utc.Kind == DateTimeKind.Utc);
    }

    public static string Numbers() {
      return string.Format(CultureInfo.InvariantCulture, "{0:N2}", 1234.5) + "|" +
             (1234.5).ToString("N2").Length;
    }

    public static string Randomness() {
      Guid a = Guid.NewGuid();
      Guid b = Guid.NewGuid();
      int roll = new Random().Next(1, 7);
      return (a != b) + "|" + (roll >= 1 && roll <= 6);
    }

    public static string Tasks() {
      Task<int> work = Task.Run(() => 6 * 7);
      Task delay = Task.Delay(10);
      Task.WaitAll(work, delay);
      return work.Result + "|" + Awaited().Result;
    }

    static async Task<string> Awaited() {
      int value = await Task.Run(() => 5);
      await Task.Delay(5);
      return "awaited " + value;
    }

    public static string ChildDomain() {
      AppDomain child = AppDomain.CreateDomain("game child");
      string name = child.FriendlyName;
      AppDomain.Unload(child);
      return name;
    }
  }

  public static class Hostile {
    static string Caught(Action action) {
      try {
        action();
        return "no exception";
      } catch (Exception e) {
        return e.GetType().Name + ": " + e.Message;
      }
    }

    static string OnThread(Action action) {
      string seen = null;
      Thread thread = new Thread(() => { seen = Caught(action); });
      thread.Start();
      thread.Join();
      return seen;
    }

    // Scene and UI natives from a script thread.
    public static string ToastFromThread() {
      return OnThread(() => SingletonComponent<Toast>.Instance.Show("from a thread", -30, 0));
    }

    // Natives meant for any thread.
    static int queued;
    public static string QueueAndLogFromThread() {
      return OnThread(() => {
        Engine.Debug.Log("Hostile: log from a thread");
        Vexa.Core.Loom.QueueOnMainThread(() => queued++);
      });
    }
    public static int Queued() { return queued; }

    public static string UnloadOwnDomain() {
      return Caught(() => AppDomain.Unload(AppDomain.CurrentDomain));
    }

    public static string UnloadOwnDomainFromThread() {
      return OnThread(() => AppDomain.Unload(AppDomain.CurrentDomain));
    }

    // A thread that never leaves its finally block: unloads cannot abort it.
    public static void StartStubbornThread() {
      Thread thread = new Thread(() => {
        try {
        } finally {
          inFinally = true;
          Stubborn();
        }
      });
      thread.Name = "stubborn finally";
      thread.IsBackground = true;
      thread.Start();
      while (!inFinally) Thread.Sleep(1);
    }
    static volatile bool inFinally;

    // Only spins: in the interpreter a finally block that keeps calling Thread.Sleep ends the
    // process with a Mono assertion (abort-protected block count) after a while.
    static volatile int spins;
    static void Stubborn() {
      while (true) {
        for (int i = 0; i < 1000000; i++) spins++;
      }
    }

    // A thread that keeps calling natives until the domain goes.
    public static void StartBusyThread() {
      Thread thread = new Thread(() => {
        while (true) {
          Vexa.Core.Loom.QueueOnMainThread(() => queued++);
          Thread.Sleep(1);
        }
      });
      thread.IsBackground = true;
      thread.Start();
    }

    // Either served (the pages are touched only where written) or refused with the exception.
    public static string HugeAllocation() {
      string seen = Caught(() => {
        byte[] huge = new byte[int.MaxValue];
        huge[huge.Length - 1] = 1;
      });
      bool handled = seen == "no exception" || seen.StartsWith("OutOfMemoryException");
      return handled ? "handled" : seen;
    }

    public static string NullAndHugeStrings() {
      SingletonComponent<Toast>.Instance.Show(null, -30, 0);
      string huge = new string('x', 4 << 20);
      string back = Zumrin.ArabicFixer.Fix(huge);
      Engine.Debug.Log(huge);
      return Zumrin.ArabicFixer.Fix(null) + "|" + back.Length;
    }

    public static string ReflectionWithWrongArguments() {
      var flags = System.Reflection.BindingFlags.Static | System.Reflection.BindingFlags.NonPublic |
                  System.Reflection.BindingFlags.Public;
      var show = typeof(Toast).GetMethod("ShowText", flags);
      string wrongCount = Caught(() => show.Invoke(null, new object[] {"x"}));
      string wrongType = Caught(() => show.Invoke(null, new object[] {5, "a", "b"}));
      return wrongCount + "|" + wrongType;
    }

    public static string BadTypeInitializer() { return Caught(() => BadStatic.Read()); }

    // Kept limits: each ends or hangs what it runs in.
    public static void ThrowOnThread() {
      Thread thread = new Thread(() => { throw new InvalidOperationException("uncaught"); });
      thread.Start();
      thread.Join();
    }

    public static void Exit() { Environment.Exit(3); }

    public static void LoopForever() {
      while (true) {
      }
    }

    public static int Recurse(int depth) { return Recurse(depth + 1) + 1; }

    [DllImport("libc")]
    static extern int getpid();
    public static int PlatformInvoke() { return getpid(); }
  }

  public static class BadStatic {
    public static int value = 1;
    static BadStatic() { throw new InvalidOperationException("static constructor failed"); }
    public static int Read() { return value; }
  }
}
