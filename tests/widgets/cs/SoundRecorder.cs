// The scripts' side of the click sound for the widget tests: records the keys it is asked for.
// Built twice: with PlaySound (WITH_SOUND) and without it.
namespace HotScript {
  public static class Program {
#if WITH_SOUND
    static string played = "";

    public static void PlaySound(string key) {
      played += (played.Length == 0 ? "" : ",") + key;
    }

    public static string Played() { return played; }
#endif
  }
}
