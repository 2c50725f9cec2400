// The scripts' layout routine as the text components call it, and probes of the text wrapper.
namespace HotScript {
  public static class Utils {
    static Engine.UI.Text kept;

    public static void AutoTypeSetTextComponentFixedWidthOnlyAr(Engine.UI.Text text, string str,
                                                                bool transfromNumber) {
      if (str == "throw") throw new System.InvalidOperationException("layout refused");
      kept = text;
      text.text = Zumrin.ArabicFixer.Fix(str, false, transfromNumber) + "|" + text.fontSize + "|" +
                  text.rectWidth;
      text.rectHeight = text.preferredHeight + 1;
    }

    // What the kept wrapper reads now.
    public static string KeptText() {
      return kept == null ? "none" : kept.text + "|" + kept.fontSize + "|" + kept.rectWidth;
    }

    public static void WriteKept(string value) {
      kept.text = value;
      kept.rectHeight = 99;
    }
  }
}
