// Scripts of the widget tests: the widget members as a game calls them.
using System.Globalization;
using System.Text;

namespace WidgetProbe {
  public static class Calls {
    public static string Switches(UButton button) {
      return button.IsScale + "," + button.IsAudio;
    }

    public static void Set(UButton button, bool scale, bool audio) {
      button.IsScale = scale;
      button.IsAudio = audio;
    }

    public static void Click(UButton button) {
      button.OnPointerClick(new Engine.EventSystems.PointerEventData());
    }

    public static string ReadCurve() {
      var text = new StringBuilder();
      foreach (Engine.Keyframe key in SingletonComponent<AnimationCurveManagr>.Instance.GameCardCure.keys) {
        text.Append(string.Format(CultureInfo.InvariantCulture, "{0}:{1}:{2}:{3};", key.time,
                                  key.value, key.inTangent, key.outTangent));
      }
      return text.ToString();
    }

    // A rise from 0 to 1 over a second, written back in reverse key order.
    public static void WriteCurve() {
      SingletonComponent<AnimationCurveManagr>.Instance.GameCardCure =
          new Engine.AnimationCurve(new Engine.Keyframe(1, 1, 0, 0), new Engine.Keyframe(0, 0, 0, 0));
    }

    public static void ClearCurve() {
      SingletonComponent<AnimationCurveManagr>.Instance.GameCardCure = null;
    }

    public static float Evaluate(float time) {
      return SingletonComponent<AnimationCurveManagr>.Instance.GameCardCure.Evaluate(time);
    }

    public static void Fade(Engine.UI.Text text, float alpha) { ExtensionText.ChangeAlpha(text, alpha); }

    public static void FadeAsExtension(Engine.UI.Text text, float alpha) { text.ChangeAlpha(alpha); }

    public static string FadeNull() {
      try {
        ExtensionText.ChangeAlpha(null, 0.5f);
        return "no exception";
      } catch (System.NullReferenceException) {
        return "NullReferenceException";
      }
    }
  }
}
