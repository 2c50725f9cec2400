// The shell's helpers, configuration and main-thread queue as scripts reach them, answering in
// text for the tests.
using System.Threading;
using System.Threading.Tasks;
using Engine;
using Vexa.Core;

namespace HotScript {
  public static class ReachProbe {
    static Task delay;
    static int ran;

    public static string TimeStamp() { return Utils.GetTimeStamp().ToString(); }

    public static string Timer(string key) {
      Utils.StartTimer(key);
      Utils.StopTimer(key);
      Utils.StopTimer(key);
      return "";
    }

    public static string Device() { return Macro.GetDeviceId() + "|" + Macro.GetModelName(); }

    public static string Logger() {
      new kv.LogSystem.LogManager();
      kv.LogSystem.LogManager.Log("log");
      kv.LogSystem.LogManager.LogWarning("warning");
      kv.LogSystem.LogManager.LogError("error");
      return "";
    }

    public static string Assets() {
      new EditorManager();
      return (EditorManager.LoadAssetAtPath<GameObject>("a.prefab") == null) + " " +
             (EditorManager.LoadAssetAtPath<Engine.Object>("b.png") == null) + " " +
             (EditorManager.LoadAllAssetsAtPath("c") == null);
    }

    // Writes, reads and deletes under `folder`, each step's answer in order.
    public static string Files(string folder) {
      string file = folder + "/a.bin";
      string sub = folder + "/sub";
      System.IO.Directory.CreateDirectory(sub + "/deeper");
      string shown = FileMgr.ByteToFile(new byte[] {1, 2, 3}, file) + " ";
      byte[] back = FileMgr.FileToByte(file);
      shown += back.Length + ":" + back[2] + " " + FileMgr.HasFile(file) + " " + FileMgr.HasFile(sub) +
               " " + FileMgr.HasFile("") + " ";
      shown += FileMgr.ByteToFile(null, file) + " " + (FileMgr.FileToByte(folder + "/none") == null) + " ";
      shown += FileMgr.ByteToFile(new byte[0], folder + "/missing/x") + " ";
      FileMgr.Delete(file);
      FileMgr.Delete(sub);
      FileMgr.Delete(folder + "/none");
      return shown + FileMgr.HasFile(file) + " " + System.IO.Directory.Exists(sub);
    }

    public static string Configuration() {
      App app = App.Instance;
      app.isLog = true;
      app.packageName = "com.example.reach";
      string shown = app.isLog + " " + app.isDebug + " " + app.packageName + " " +
                     app.streamingAssetsPath + " " + app.checkVersionUrl;
      app.isLog = false;
      App.ExitGame();
      return shown;
    }

    public static string Queue() {
      Loom current = Loom.Current;
      int before = Loom.maxThreads;
      Loom.maxThreads = 3;
      string shown = current.name + " " + (Loom.Current == current) + " " + Loom.maxThreads;
      Loom.maxThreads = before;
      Loom.RunAsync(() => Interlocked.Increment(ref ran));
      return shown;
    }

    public static string Ran() { return Volatile.Read(ref ran).ToString(); }

    public static string StartDelay(int delayInMs) {
      delay = TimeMgr.Delay(delayInMs);
      return DelayStatus();
    }

    public static string DelayStatus() {
      if (delay.IsFaulted) return "Faulted " + delay.Exception.InnerException.GetType().Name;
      return delay.Status.ToString();
    }
  }
}
