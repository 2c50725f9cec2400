// Animation curves as scripts use them: keyframes with tangents, evaluated as cubic Hermite
// segments between neighbouring keys and held flat before the first and after the last key.
namespace Engine {
  public struct Keyframe {
    public float time;
    public float value;
    public float inTangent;
    public float outTangent;

    public Keyframe(float time, float value) : this(time, value, 0, 0) {}

    public Keyframe(float time, float value, float inTangent, float outTangent) {
      this.time = time;
      this.value = value;
      this.inTangent = inTangent;
      this.outTangent = outTangent;
    }
  }

  public class AnimationCurve {
    Keyframe[] keyframes;

    // The keys are taken in time order.
    public AnimationCurve(params Keyframe[] keys) { this.keys = keys; }

    // A copy of the keys in time order; setting copies them.
    public Keyframe[] keys {
      get { return (Keyframe[])keyframes.Clone(); }
      set {
        keyframes = value == null ? new Keyframe[0] : (Keyframe[])value.Clone();
        System.Array.Sort(keyframes, (a, b) => a.time.CompareTo(b.time));
      }
    }

    public int length {
      get { return keyframes.Length; }
    }

    // 0 for a curve without keys.
    public float Evaluate(float time) {
      int n = keyframes.Length;
      if (n == 0) return 0;
      if (time <= keyframes[0].time) return keyframes[0].value;
      if (time >= keyframes[n - 1].time) return keyframes[n - 1].value;
      int i = 1;
      while (keyframes[i].time < time) i++;
      Keyframe a = keyframes[i - 1], b = keyframes[i];
      float span = b.time - a.time;
      float s = (time - a.time) / span;
      float s2 = s * s, s3 = s2 * s;
      return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
             (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
    }
  }
}
