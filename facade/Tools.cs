// Vexa.Core.Tools: lookups between scene objects and script instances, script calls by name, the
// QBehaviour tests and a few plain conversions. The scene lookups go through the native records of
// the adaptors (ComponentRecords); the rest is managed.
using System;
using System.Collections.Generic;
using TypeConverter = System.ComponentModel.TypeConverter;
using TypeDescriptor = System.ComponentModel.TypeDescriptor;
using System.Reflection;
using Engine;
using Component = Engine.Component;

namespace Vexa.Core {
  public static class Tools {
    const string QBehaviourName = "Vexa.Core.QBehaviour";

    public static GameObject GetSceneObject(object ins) {
      if (ins == null) return null;
      GameObject go = ins as GameObject;
      if ((object)go != null) return go;
      if (ins is MonoBehaviour) return FindGOForHotClass(ins);
      Component component = ins as Component;
      return (object)component != null ? component.gameObject : null;
    }

    public static GameObject FindGOForHotClass(object instance) {
      MonoBehaviour component = instance as MonoBehaviour;
      return (object)component == null ? null : component.gameObject;
    }

    public static object GetInstanceFromGO(Type fieldType, Engine.Object obj) {
      if (obj.GetType() == fieldType || obj.GetType().FullName == fieldType.FullName) return obj;
      GameObject go = obj as GameObject;
      if ((object)go == null) {
        Component component = obj as Component;
        if ((object)component == null) return null;
        go = component.gameObject;
      }
      if ((object)go == null) return null;
      foreach (object instance in Carried(go, false))
        if (fieldType.IsInstanceOfType(instance)) return instance;
      return null;
    }

    public static object[] GetHotComponent(GameObject go, string typeName) {
      return Matching(Carried(go, false), GetHotType(typeName));
    }

    public static object[] GetHotComponent(GameObject go, Type type) {
      return Matching(Carried(go, false), type);
    }

    // Every adaptor on an active object, in the engine's search order.
    public static List<ICrossBindingAdaptor> GetAllMonoAdapters() {
      var all = new List<ICrossBindingAdaptor>();
      foreach (object adaptor in (object[])ComponentRecords.AllAdaptors())
        all.Add((ICrossBindingAdaptor)adaptor);
      return all;
    }

    public static object[] GetHotComponent(ICrossBindingAdaptor[] adaptors, Type type) {
      return Matching(InstancesOf(adaptors), type);
    }

    // The list is left as it is.
    public static object[] GetHotComponent(List<ICrossBindingAdaptor> adaptors, Type type) {
      return Matching(InstancesOf(adaptors), type);
    }

    public static object[] GetHotComponentInChildren(GameObject go, string typeName) {
      return Matching(Carried(go, true), GetHotType(typeName));
    }

    public static void DestroyHotComponent(GameObject go, object hotObject) {
      if ((object)go != null) ComponentRecords.DestroyHotComponent(go.InstanceId, hotObject);
    }

    public static AppDomain Domain {
      get { return AppDomain.CurrentDomain; }
    }

    public static Type GetHotType(string typename) {
      foreach (Assembly assembly in Domain.GetAssemblies()) {
        Type type = assembly.GetType(typename, false);
        if (type != null) return type;
      }
      return null;
    }

    public static Type GetHotILType(string typename) { return GetHotType(typename); }

    public static object GetHotInstance(string typename) {
      Type type = GetHotType(typename);
      if (type == null || type.Assembly == typeof(object).Assembly) return null;
      return Activator.CreateInstance(type, true);
    }

    public static bool HasHotType(string typename) { return GetHotType(typename) != null; }

    public static bool IsQBehaviourType(Type type) {
      Type q = GetHotType(QBehaviourName);
      return q != null && type != null && type.IsSubclassOf(q);
    }

    public static bool IsQBehaviourType(string typename) {
      Type q = GetHotType(QBehaviourName);
      Type type = GetHotType(typename);
      return q != null && type != null && q.IsAssignableFrom(type);
    }

    public static void InvokeHotMethod(string type, string method) {
      InvokeHotMethod(type, method, null, ConstMgr.NullObjects);
    }

    public static void InvokeHotMethod(string type, string method, object instance, object[] param) {
      Type found = GetHotType(type);
      if (found == null) return;
      const BindingFlags flags = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static |
                                 BindingFlags.Instance;
      int count = param == null ? 0 : param.Length;
      foreach (MethodInfo m in found.GetMethods(flags)) {
        if (m.Name != method || m.GetParameters().Length != count) continue;
        m.Invoke(instance, param);
        return;
      }
    }

    public static ParameterInfo[] GetHotMethodParams(Type type, string methodName) {
      MethodInfo method = type.GetMethod(methodName);
      return method == null ? null : method.GetParameters();
    }

    public static bool CanAssignTo(object instance, Type type) {
      Type wanted = GetHotType(type.FullName);
      return wanted != null && wanted.IsInstanceOfType(instance);
    }

    public static object ConvertSimpleType(object value, Type destinationType) {
      if (value == null || destinationType.IsInstanceOfType(value)) return value;
      string text = value as string;
      if (text == null || text.Length > 0) {
        try {
          TypeConverter to = TypeDescriptor.GetConverter(destinationType);
          if (to.CanConvertFrom(value.GetType())) return to.ConvertFrom(value);
          TypeConverter from = TypeDescriptor.GetConverter(value.GetType());
          if (!from.CanConvertTo(destinationType))
            Debug.LogError("无法转换成类型：'" + value + "' ==> " + destinationType.FullName);
          return from.ConvertTo(value, destinationType);
        } catch (Exception e) {
          Debug.LogError("类型转换出错：'" + value + "' ==> " + destinationType.FullName + "\n" +
                         e.Message);
        }
      }
      return destinationType.IsValueType ? Activator.CreateInstance(destinationType) : null;
    }

    public static long TimeStamp {
      get { return (DateTime.UtcNow.Ticks - 621355968000000000) / 10000000; }
    }

    public static string GetDisplaySpeed(float downloadSpeed) {
      if (downloadSpeed >= 1048576) return string.Format("{0:f2}MB/s", downloadSpeed / 1048576);
      if (downloadSpeed >= 1024) return string.Format("{0:f2}KB/s", downloadSpeed / 1024);
      return string.Format("{0:f2}B/s", downloadSpeed);
    }

    public static string GetDisplaySize(long downloadSize) {
      if (downloadSize >= 1048576) return string.Format("{0:f2}MB", downloadSize / 1048576f);
      if (downloadSize >= 1024) return string.Format("{0:f2}KB", downloadSize / 1024f);
      return string.Format("{0:f2}B", downloadSize);
    }

    public static void EnsureEndWith(ref string source, string endWith) {
      if (!source.EndsWith(endWith, StringComparison.Ordinal)) source += endWith;
    }

    // The script instances of type T carried in the loaded scenes (the scene binding's list),
    // each scene's roots in order and each root depth first, inactive objects included.
    public static List<T> FindObjectsOfTypeAll<T>() {
      var found = new List<T>();
      foreach (object instance in (object[])ComponentRecords.InstancesInLoadedScenes())
        if (instance is T) found.Add((T)instance);
      return found;
    }

    static object[] InstancesOf(IEnumerable<ICrossBindingAdaptor> adaptors) {
      var instances = new List<object>();
      if (adaptors != null)
        foreach (ICrossBindingAdaptor adaptor in adaptors) {
          object instance = adaptor == null ? null : adaptor.ILInstance;
          if (instance != null) instances.Add(instance);
        }
      return instances.ToArray();
    }

    static object[] Carried(GameObject go, bool inChildren) {
      if ((object)go == null) return ConstMgr.NullObjects;
      return (object[])ComponentRecords.Instances(go.InstanceId, inChildren);
    }

    static object[] Matching(object[] instances, Type type) {
      var found = new List<object>();
      if (type != null)
        foreach (object instance in instances)
          if (type.IsInstanceOfType(instance)) found.Add(instance);
      return found.ToArray();
    }
  }
}

namespace Qorvane.Core.DO_NOT_USE {
  // The native base of script classes bound to scene objects without being components.
  public class ClassBindNonComponent : Engine.MonoBehaviour {}
}
