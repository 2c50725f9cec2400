// The holder of the scripts' card curve: SingletonComponent<AnimationCurveManagr>.Instance
// stands for the shell's single instance. Reading GameCardCure gives a copy of the curve set in
// the scene; writing it replaces that curve (null: a curve without keys).
public partial class AnimationCurveManagr : SingletonComponent<AnimationCurveManagr> {
  public Engine.AnimationCurve GameCardCure {
    get {
      var keys = new Engine.Keyframe[GameCardCureKeyCount()];
      for (int i = 0; i < keys.Length; i++) {
        keys[i] = new Engine.Keyframe(GameCardCureKey(i, 0), GameCardCureKey(i, 1),
                                      GameCardCureKey(i, 2), GameCardCureKey(i, 3));
      }
      return new Engine.AnimationCurve(keys);
    }
    set {
      ClearGameCardCure();
      if (value == null) return;
      foreach (Engine.Keyframe key in value.keys)
        AddGameCardCureKey(key.time, key.value, key.inTangent, key.outTangent);
    }
  }
}
