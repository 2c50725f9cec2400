// Calls of Vexa.Core.Tools as the scripts make them, answering in text for the tests.
using System;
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

    public static void Invoke() { Tools.InvokeHotMethod("HotScript.Trace", "Add", null, new object[] {"invoked"}); }
  }
}
