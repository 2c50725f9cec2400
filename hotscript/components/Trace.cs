// What the component fixtures saw, in order; the tests take it after each frame.
using System.Text;

namespace HotScript {
  public static class Trace {
    static readonly StringBuilder seen = new StringBuilder();

    public static void Add(string what) {
      if (seen.Length > 0) seen.Append('|');
      seen.Append(what);
    }

    public static string Take() {
      string all = seen.ToString();
      seen.Length = 0;
      return all;
    }
  }
}
