// One script method per message group, with the parameter counts of the engine's messages.
using Engine;

namespace HotScript {
  public class Messages : MonoBehaviour {
    void OnBecameVisible() { Trace.Add("OnBecameVisible"); }
    void OnApplicationPause(bool paused) { Trace.Add("OnApplicationPause " + paused); }
    void OnMouseDown() { Trace.Add("OnMouseDown"); }
    void OnPreRender() { Trace.Add("OnPreRender"); }
    void OnRenderImage(object source, object destination) {
      Trace.Add("OnRenderImage " + (source == null) + " " + (destination == null));
    }
    void OnTriggerEnter(object other) {
      GameObject go = other as GameObject;
      Trace.Add("OnTriggerEnter " + ((object)go == null ? "null" : go.name));
    }
    void OnJointBreak(float force) { Trace.Add("OnJointBreak " + (int)(force * 10)); }
    void OnCollisionEnter2D(object collision) { Trace.Add("OnCollisionEnter2D " + (collision == null)); }
    void OnParticleSystemStopped() { Trace.Add("OnParticleSystemStopped"); }
    void OnAnimatorIK(int layer) { Trace.Add("OnAnimatorIK " + layer); }
    void OnAudioFilterRead(float[] data, int channels) { Trace.Add("OnAudioFilterRead " + channels); }
    void OnServerInitialized() { Trace.Add("OnServerInitialized"); }
    public override string ToString() {
      Trace.Add("ToString");
      return "text of the script";
    }
  }

  // The lookup counts parameters: these never match the engine's messages (one per group).
  public class WrongArity : MonoBehaviour {
    void OnBecameVisible(int times) { Trace.Add("wrong OnBecameVisible"); }
    void OnApplicationPause() { Trace.Add("wrong OnApplicationPause"); }
    void OnMouseDown(int button) { Trace.Add("wrong OnMouseDown"); }
    void OnPreRender(object camera) { Trace.Add("wrong OnPreRender"); }
    void OnTriggerEnter() { Trace.Add("wrong OnTriggerEnter"); }
    void OnJointBreak() { Trace.Add("wrong OnJointBreak"); }
    void OnCollisionEnter2D() { Trace.Add("wrong OnCollisionEnter2D"); }
    void OnParticleSystemStopped(bool all) { Trace.Add("wrong OnParticleSystemStopped"); }
    void OnAnimatorIK() { Trace.Add("wrong OnAnimatorIK"); }
    void OnServerInitialized(int port) { Trace.Add("wrong OnServerInitialized"); }
    void OnAudioFilterRead(float[] data) { Trace.Add("wrong OnAudioFilterRead"); }
  }
}
