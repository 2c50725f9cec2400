// The sample game: greets the player with a toast, plays (here: logs) the sounds its buttons ask
// for, and asks the app to quit about two seconds later.
namespace HotScript {
  public static class Program {
    // About two seconds at 60 frames per second.
    const int FramesBeforeQuit = 120;

    // "Welcome to the game"
    const string Greeting = "\u0645\u0631\u062d\u0628\u0627 \u0628\u0643 \u0641\u064a \u0627\u0644\u0644\u0639\u0628\u0629";

    static int frames;

    public static void RunGame() {
      Engine.Debug.Log("HotScript: RunGame");
      SingletonComponent<Toast>.Instance.Show(Zumrin.ArabicFixer.Fix(Greeting), -30, 0);
      frames = 0;
      Vexa.Core.Loom.QueueOnMainThread(CountFrame);
    }

    // Called by the shell's press-scale buttons with the sound's key.
    public static void PlaySound(string key) {
      Engine.Debug.Log("HotScript: PlaySound " + key);
    }

    // Runs once a frame by queuing itself again until it is time to quit.
    static void CountFrame() {
      if (++frames < FramesBeforeQuit) {
        Vexa.Core.Loom.QueueOnMainThread(CountFrame);
        return;
      }
      Engine.Debug.Log("HotScript: quitting");
      Engine.Application.Quit();
    }
  }
}
