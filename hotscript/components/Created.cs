// Script components made by AddComponent and Instantiate, and probes that make them.
using System;
using Engine;
using Vexa.Core;

namespace HotScript {
  public class Made : MonoBehaviour {
    public string tag = "made";
    public int count;

    public Made() {
      GameObject go = gameObject;
      Trace.Add("new on " + ((object)go == null ? "nothing" : go.name));
    }

    void Awake() { Trace.Add("Awake " + tag + " " + count + " on " + gameObject.name); }
  }

  // A script class over a sample component, with nothing of its own.
  public class OverSample : ExampleAPI {}

  public static class CreateProbe {
    public static string Add(GameObject go) {
      Made made = go.AddComponent<Made>();
      return Trace.Take() + " -> " + made.tag + " " + (go.GetComponent<Made>() == made);
    }

    public static string AddByType(GameObject go, string typeName) {
      Component added = go.AddComponent(Tools.GetHotType(typeName));
      return Trace.Take() + " -> " + ((object)added == null ? "null" : added.GetType().FullName);
    }

    public static string AddRefused(GameObject go) {
      string shown = ((object)go.AddComponent<Engine.Transform>() == null) + " ";
      try {
        GameObject none = null;
        none.AddComponent<Made>();
      } catch (NullReferenceException) {
        shown += "NullReferenceException ";
      }
      try {
        go.AddComponent((Type)null);
      } catch (NullReferenceException) {
        shown += "NullReferenceException";
      }
      return shown;
    }

    public static string Count(MonoBehaviour made, int count) {
      ((Made)made).count = count;
      return "";
    }

    public static string CloneObject(GameObject go) {
      GameObject clone = (GameObject)Engine.Object.Instantiate(go);
      return Trace.Take() + " -> " + clone.name + " " + Describe(clone, go);
    }

    // The clone's script components against the source's: copies (not the same instances).
    static string Describe(GameObject clone, GameObject source) {
      Made[] copies = clone.GetComponents<Made>();
      Made[] originals = source.GetComponents<Made>();
      string shown = copies.Length + "/" + originals.Length;
      for (int i = 0; i < copies.Length && i < originals.Length; ++i)
        shown += " " + copies[i].count + (ReferenceEquals(copies[i], originals[i]) ? "same" : "copy") +
                 ":" + (copies[i].gameObject == clone);
      return shown;
    }

    public static string CloneComponent(MonoBehaviour made) {
      Made copy = Engine.Object.Instantiate((Made)made);
      return Trace.Take() + " -> " + copy.count + " " + (copy.gameObject == made.gameObject) + " " +
             copy.gameObject.name;
    }

    public static string CloneNative(GameObject go, GameObject parent) {
      Engine.Transform copy = Engine.Object.Instantiate(go.transform, parent.transform);
      Engine.Transform placed = Engine.Object.Instantiate(go.transform, new Vector3(1, 2, 3),
                                                          Quaternion.identity);
      return copy.GetType().Name + " " + copy.gameObject.name + " " +
             (copy.gameObject == go) + " " + placed.gameObject.name;
    }

    public static string CloneNull() {
      try {
        Engine.Object.Instantiate((GameObject)null);
      } catch (ArgumentException e) {
        return e.Message;
      }
      return "no error";
    }
  }
}
