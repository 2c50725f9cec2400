// A game for the update tests: counts its starts per domain and can ask the launcher to reload.
namespace HotScript {
  public static class Program {
    static int runs;

    public static void RunGame() {
      runs++;
      Engine.Debug.Log("HotScript: RunGame");
    }

    public static int Runs() { return runs; }

    public static void Reload() { CheckUpdate.Instance.Reload(); }
  }
}
