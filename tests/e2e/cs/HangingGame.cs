// A game whose entry point never returns: the main thread stays in the script for good.
namespace HotScript {
  public static class Program {
    public static void RunGame() {
      Engine.Debug.Log("HotScript: hanging");
      for (long turns = 0; ; ++turns) {
      }
    }
  }
}
