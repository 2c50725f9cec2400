// Text helpers for scripts: ExtensionText.ChangeAlpha(text, alpha), or text.ChangeAlpha(alpha).
public static partial class ExtensionText {
  // The text's colour keeps its red, green and blue and takes `alpha`.
  public static void ChangeAlpha(this Engine.UI.Text text, float alpha) {
    ChangeAlphaOf(text.ObjectId, alpha);
  }
}
