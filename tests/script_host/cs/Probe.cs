// Scripts of the script host tests: calls into the shell's bindings as a game would make them.
namespace HostProbe {
  public static class Calls {
    static int ran;

    public static int Ran() { return ran; }

    // Hands the shell an action that counts its runs.
    public static void QueueCount() { Vexa.Core.Loom.QueueOnMainThread(Count); }
    public static void QueueCountAfter(float seconds) {
      Vexa.Core.Loom.QueueOnMainThread(Count, seconds);
    }
    public static void QueueNull() { Vexa.Core.Loom.QueueOnMainThread(null); }

    static void Count() {
      ran++;
      Engine.Debug.Log("HostProbe: ran " + ran);
    }

    public static string ReadApp() {
      App app = App.Instance;
      return app.persistentAssetsPath + "|" + app.isLog + "|" + app.packageId + "|" + app.host +
             "|" + app.hotupdateUrl + "|" + app.forceupdateUrl;
    }

    public static void WriteApp(string packageId, string host, string hotupdateUrl,
                                string forceupdateUrl) {
      App.Instance.packageId = packageId;
      App.Instance.host = host;
      App.Instance.hotupdateUrl = hotupdateUrl;
      App.Instance.forceupdateUrl = forceupdateUrl;
    }

    public static bool SameAppEveryRead() { return ReferenceEquals(App.Instance, App.Instance); }

    public static bool NullObjectsShared() {
      object[] first = Vexa.Core.ConstMgr.NullObjects;
      return first.Length == 0 && ReferenceEquals(first, Vexa.Core.ConstMgr.NullObjects);
    }

    public static bool HasLauncher() { return CheckUpdate.Instance != null; }
    static CheckUpdate keptLauncher;

    public static void ReloadLauncher() {
      keptLauncher = CheckUpdate.Instance;
      keptLauncher.Reload();
    }

    // Reload on the launcher object taken earlier, whether or not the launcher still exists.
    public static void ReloadKeptLauncher() { keptLauncher.Reload(); }

    public static void Toast(string text) {
      SingletonComponent<Toast>.Instance.Show(text, -30, 0);
    }

    public static void Quit() { Engine.Application.Quit(); }
  }
}
