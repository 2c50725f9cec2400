// Calls of Vexa.Core.Tools as the scripts make them, answering in text for the tests.
using System;
using System.Collections.Generic;
using Engine;
using Vexa.Core;

namespace HotScript {
  public interface IScored {}

  public class Scored : Lifecycle, IScored {}

  public static class ToolsProbe {
    public static string ConvertToInt(string value) {
      object converted = Tools.ConvertSimpleType(value, typeof(int));
      return converted == null ? "null" : converted.GetType().Name + " " + converted;
    }

    public static string ConvertNullToInt() {
      return Tools.ConvertSimpleType(null, typeof(int)) == null ? "null" : "value";
    }

    public static string ConvertToText(string value) {
      return (string)Tools.ConvertSimpleType(value, typeof(string));
    }

    public static string EnsureEndWith(string source, string end) {
      Tools.EnsureEndWith(ref source, end);
      return source;
    }

    public static string QBehaviourTests() {
      return Tools.IsQBehaviourType(typeof(QBehaviour)) + " " + Tools.IsQBehaviourType(typeof(QThing)) +
             " " + Tools.IsQBehaviourType("Vexa.Core.QBehaviour") + " " +
             Tools.IsQBehaviourType("HotScript.QThing") + " " + Tools.IsQBehaviourType(typeof(Plain));
    }

    // The tags of the script components that the lookup finds on the instance's object.
    public static string Found(object on, string typeName, bool inChildren) {
      GameObject go = ((MonoBehaviour)on).gameObject;
      object[] found = inChildren ? Tools.GetHotComponentInChildren(go, typeName)
                                  : Tools.GetHotComponent(go, typeName);
      string tags = "";
      foreach (object instance in found) tags += ((Lifecycle)instance).tag + ";";
      return tags;
    }

    public static string FoundByType(object on) {
      object[] found = Tools.GetHotComponent(((MonoBehaviour)on).gameObject, typeof(IScored));
      return found.Length + (found.Length > 0 ? " " + ((Lifecycle)found[0]).tag : "");
    }

    public static string InstanceForField(object on) {
      object found = Tools.GetInstanceFromGO(typeof(Scored), ((MonoBehaviour)on).gameObject);
      return found == null ? "none" : ((Lifecycle)found).tag;
    }

    public static void DestroyOn(object on, object hot) {
      Tools.DestroyHotComponent(((MonoBehaviour)on).gameObject, hot);
    }

    public static string Types() {
      return Tools.HasHotType("HotScript.Plain") + " " + Tools.HasHotType("HotScript.Missing") + " " +
             (Tools.GetHotInstance("HotScript.Plain") is Plain) + " " +
             (Tools.GetHotInstance("System.String") == null);
    }

    static string Tags(object[] instances) {
      string tags = "";
      foreach (object instance in instances) tags += ((Lifecycle)instance).tag + ";";
      return tags;
    }

    // The adaptors of active objects, filtered by the list and the array forms.
    public static string AllAdaptors(string typeName) {
      List<ICrossBindingAdaptor> all = Tools.GetAllMonoAdapters();
      Type type = Tools.GetHotType(typeName);
      string byList = Tags(Tools.GetHotComponent(all, type));
      string byArray = Tags(Tools.GetHotComponent(all.ToArray(), type));
      bool sameWrapper = all.Count > 0 && (object)all[0] == (object)Tools.GetAllMonoAdapters()[0];
      return all.Count + " adaptors, list " + byList + " array " + byArray + " same " + sameWrapper;
    }

    // Destroys the first adaptor found; answers whether its wrapper reads as gone after the frame.
    static AdaptorComponent doomed;
    public static string DestroyFirstAdaptor() {
      doomed = (AdaptorComponent)Tools.GetAllMonoAdapters()[0];
      Engine.Object.Destroy(doomed);
      return doomed.name;
    }

    public static bool DoomedIsGone() { return doomed == null; }

    public static int CountAll() { return Tools.FindObjectsOfTypeAll<object>().Count; }

    public static string AllOfType() { return Tags(Tools.FindObjectsOfTypeAll<Lifecycle>().ToArray()); }

    public static void Invoke() { Tools.InvokeHotMethod("HotScript.Trace", "Add", null, new object[] {"invoked"}); }
  }
}
