// A script component of the sample's bound scene (hotscript/sample/Scene.json): it says when each
// of its life-cycle calls first arrives.
using System.Globalization;

namespace HotScript {
  public class Spinner : Engine.MonoBehaviour {
    public string label = "spinner";
    public float turnsPerSecond;
    public Engine.GameObject stage;
    bool updated, lateUpdated;

    void Say(string what) { Engine.Debug.Log("HotScript: " + label + " " + what); }

    void Awake() {
      Say("Awake on " + name + " below " + ((object)stage == null ? "nothing" : stage.name) + ", " +
          turnsPerSecond.ToString(CultureInfo.InvariantCulture) + " turns per second");
    }

    void Start() { Say("Start"); }

    void Update() {
      if (updated) return;
      updated = true;
      Say("Update");
    }

    void LateUpdate() {
      if (lateUpdated) return;
      lateUpdated = true;
      Say("LateUpdate");
    }
  }
}
