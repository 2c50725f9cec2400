// Script components and probes for the engine methods that the shell redirects: component
// queries, messages by name, the log, delayed calls, object searches and nullable reads. Each
// probe answers in text.
using System;
using Engine;

namespace HotScript {
  public class Listener : MonoBehaviour {
    public string tag = "";

    void Ping() { Trace.Add(tag + " Ping"); }
    void Ping(object value) { Trace.Add(tag + " Ping " + value); }
    void Fail() { throw new InvalidOperationException(tag + " fails"); }
  }

  // Inherits the receivers.
  public class LoudListener : Listener {}

  // Shares its name with the engine's Transform.
  public class Transform : MonoBehaviour {}

  public class Timed : MonoBehaviour {
    public string tag = "";

    void Fire() { Trace.Add(tag + " Fire"); }
    void Tick() { Trace.Add(tag + " Tick"); }
    void Take(int amount) { Trace.Add(tag + " Take " + amount); }
  }

  public static class RedirectProbe {
    static string Named(object found) {
      if (found == null) return "null";
      Listener listener = found as Listener;
      return (object)listener != null ? listener.tag : found.GetType().FullName;
    }

    public static string Queries(GameObject go, MonoBehaviour component) {
      Listener[] all = go.GetComponents<Listener>();
      Engine.Transform[] natives = go.GetComponents<Engine.Transform>();
      return Named(go.GetComponent<Listener>()) + " " + Named(component.GetComponent<Listener>()) +
             " " + all.GetType().Name + ":" + all.Length + " " +
             component.GetComponents<LoudListener>().Length + " " + natives.GetType().Name + ":" +
             natives.Length + " " + Named(go.GetComponent<Engine.Transform>()) + " " +
             go.GetComponents<Timed>().GetType().Name + ":" + go.GetComponents<Timed>().Length +
             " " + (go.GetComponents<Vexa.Core.Loom>() == null ? "none" : "some") + " " +
             Named(go.GetComponent("Transform")) + " " + Named(go.GetComponent("Listener")) + " " +
             Named(component.GetComponent("HotScript.LoudListener")) + " " +
             Named(go.GetComponent("Nothing"));
    }

    public static string QueryNull() {
      GameObject none = null;
      try {
        none.GetComponent<Listener>();
      } catch (NullReferenceException) {
        return "NullReferenceException";
      }
      return "no error";
    }

    // `overload`: 0 (name), 1 (name, value), 2 (name, options), 3 (name, value, options).
    public static string Send(object receiver, string family, string name, object value,
                              int overload, int requireReceiver) {
      GameObject go = receiver as GameObject;
      Component component = receiver as Component;
      SendMessageOptions options = requireReceiver != 0 ? SendMessageOptions.RequireReceiver
                                                        : SendMessageOptions.DontRequireReceiver;
      if (family == "SendMessage") {
        if (overload == 0) { if (go) go.SendMessage(name); else component.SendMessage(name); }
        if (overload == 1) { if (go) go.SendMessage(name, value); else component.SendMessage(name, value); }
        if (overload == 2) { if (go) go.SendMessage(name, options); else component.SendMessage(name, options); }
        if (overload == 3) { if (go) go.SendMessage(name, value, options); else component.SendMessage(name, value, options); }
      } else if (family == "SendMessageUpwards") {
        if (overload == 0) { if (go) go.SendMessageUpwards(name); else component.SendMessageUpwards(name); }
        if (overload == 1) { if (go) go.SendMessageUpwards(name, value); else component.SendMessageUpwards(name, value); }
        if (overload == 2) { if (go) go.SendMessageUpwards(name, options); else component.SendMessageUpwards(name, options); }
        if (overload == 3) { if (go) go.SendMessageUpwards(name, value, options); else component.SendMessageUpwards(name, value, options); }
      } else {
        if (overload == 0) { if (go) go.BroadcastMessage(name); else component.BroadcastMessage(name); }
        if (overload == 1) { if (go) go.BroadcastMessage(name, value); else component.BroadcastMessage(name, value); }
        if (overload == 2) { if (go) go.BroadcastMessage(name, options); else component.BroadcastMessage(name, options); }
        if (overload == 3) { if (go) go.BroadcastMessage(name, value, options); else component.BroadcastMessage(name, value, options); }
      }
      return Trace.Take();
    }

    public static string Logs(object message) {
      Debug.Log(message);
      Debug.LogWarning(message);
      Debug.LogError(message);
      return "";
    }

    public static string Invoke(MonoBehaviour self, string name, float time) {
      self.Invoke(name, time);
      return self.IsInvoking(name) + " " + self.IsInvoking();
    }

    public static string InvokeRepeating(MonoBehaviour self, string name, float time,
                                         float interval) {
      self.InvokeRepeating(name, time, interval);
      return self.IsInvoking(name) + " " + self.IsInvoking();
    }

    public static string Cancel(MonoBehaviour self, string name) {
      if (name.Length == 0) self.CancelInvoke(); else self.CancelInvoke(name);
      return self.IsInvoking(name.Length == 0 ? "Fire" : name) + " " + self.IsInvoking();
    }

    public static string Pending(MonoBehaviour self, string name) {
      return self.IsInvoking(name) + " " + self.IsInvoking();
    }

    public static string InvokeOnPlainObject() {
      try {
        new ExampleAPI().Invoke("ExampleMethod", 1);
      } catch (InvalidCastException) {
        return "InvalidCastException";
      }
      return "no error";
    }

    public static string Searches() {
      Listener[] listeners = UnityLikeSearch<Listener>();
      Engine.Object[] byType = Engine.Object.FindObjectsOfType(typeof(LoudListener));
      Engine.Transform[] transforms = Engine.Object.FindObjectsOfType<Engine.Transform>();
      return listeners.GetType().Name + ":" + listeners.Length + " " + byType.GetType().Name + ":" +
             byType.Length + " " + Named(Engine.Object.FindObjectOfType<LoudListener>()) + " " +
             Named(Engine.Object.FindObjectOfType(typeof(Listener))) + " " +
             transforms.GetType().Name + ":" + (transforms.Length > 0) + " " +
             Named(Engine.Object.FindObjectOfType<Timed>());
    }

    static T[] UnityLikeSearch<T>() where T : Engine.Object {
      return Engine.Object.FindObjectsOfType<T>();
    }

    static bool? unsetFlag;
    static uint? countField = 7;

    public static string Nullables() {
      bool? flag = true;
      uint? none = null;
      ulong?[] sizes = {null, 9};
      return flag.GetValueOrDefault() + " " + none.GetValueOrDefault() + " " +
             unsetFlag.GetValueOrDefault() + " " + countField.GetValueOrDefault() + " " +
             sizes[0].GetValueOrDefault() + " " + sizes[1].GetValueOrDefault() + " " +
             countField.HasValue + " " + sizes[1].HasValue;
    }
  }
}
