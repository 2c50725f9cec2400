// Engine objects as scripts see them: thin wrappers over native instance ids. Each scene object
// and each native component has one wrapper per domain (identity map), and a wrapper whose native
// object is destroyed compares equal to null. The engine methods below call the natives of
// framework/engine_methods.bindings, which the shell redirects so that they serve script components.
using System.Collections.Generic;

namespace Engine {
  public enum SendMessageOptions { RequireReceiver = 0, DontRequireReceiver = 1 }

  public struct Vector3 {
    public float x, y, z;

    public Vector3(float x, float y, float z) {
      this.x = x;
      this.y = y;
      this.z = z;
    }
  }

  public struct Quaternion {
    public float x, y, z, w;

    public Quaternion(float x, float y, float z, float w) {
      this.x = x;
      this.y = y;
      this.z = z;
      this.w = w;
    }

    public static Quaternion identity {
      get { return new Quaternion(0, 0, 0, 1); }
    }
  }

  public partial class Object {
    // Scene objects: the native instance id. Script components: their native record.
    internal long nativeId;

    internal virtual bool IsNativeAlive() { return false; }

    public virtual string name {
      get { return ""; }
    }

    static bool IsNull(Object o) {
      return (object)o == null || !o.IsNativeAlive();
    }

    public static bool operator ==(Object a, Object b) {
      bool aNull = IsNull(a), bNull = IsNull(b);
      if (aNull || bNull) return aNull && bNull;
      return ReferenceEquals(a, b);
    }

    public static bool operator !=(Object a, Object b) { return !(a == b); }

    public static implicit operator bool(Object o) { return !IsNull(o); }

    public override bool Equals(object other) {
      Object o = other as Object;
      return other == null ? IsNull(this) : (object)o != null && this == o;
    }

    public override int GetHashCode() { return nativeId.GetHashCode(); }

    public static void Destroy(Object o) {
      if (!IsNull(o)) o.DestroyNative();
    }

    internal virtual void DestroyNative() {}

    public static Object[] FindObjectsOfType(System.Type type) {
      return (Object[])Objects.FindObjectsOfType((object)type);
    }

    public static T[] FindObjectsOfType<T>() where T : Object {
      return (T[])Objects.FindObjectsOfType(typeof(T));
    }

    public static Object FindObjectOfType(System.Type type) {
      return (Object)Objects.FindObjectOfType((object)type);
    }

    public static T FindObjectOfType<T>() where T : Object {
      return (T)Objects.FindObjectOfType(typeof(T));
    }

    // Clones of scene objects, components and script components, with the clone's scene object
    // placed under a parent and/or at a world position and rotation.
    public static Object Instantiate(Object original) { return (Object)Objects.Instantiate(original); }

    public static Object Instantiate(Object original, Transform parent) {
      return (Object)Objects.Instantiate(original, parent);
    }

    public static Object Instantiate(Object original, Transform parent, bool instantiateInWorldSpace) {
      return (Object)Objects.Instantiate(original, parent, instantiateInWorldSpace);
    }

    public static Object Instantiate(Object original, Vector3 position, Quaternion rotation) {
      return (Object)Objects.Instantiate(original, position.x, position.y, position.z, rotation.x,
                                         rotation.y, rotation.z, rotation.w);
    }

    public static Object Instantiate(Object original, Vector3 position, Quaternion rotation,
                                     Transform parent) {
      return (Object)Objects.Instantiate(original, position.x, position.y, position.z, rotation.x,
                                         rotation.y, rotation.z, rotation.w, parent);
    }

    public static T Instantiate<T>(T original) where T : Object {
      return (T)Instantiate((Object)original);
    }

    public static T Instantiate<T>(T original, Transform parent) where T : Object {
      return (T)Instantiate((Object)original, parent);
    }

    public static T Instantiate<T>(T original, Transform parent, bool worldPositionStays)
        where T : Object {
      return (T)Instantiate((Object)original, parent, worldPositionStays);
    }

    public static T Instantiate<T>(T original, Vector3 position, Quaternion rotation)
        where T : Object {
      return (T)Instantiate((Object)original, position, rotation);
    }

    public static T Instantiate<T>(T original, Vector3 position, Quaternion rotation,
                                   Transform parent) where T : Object {
      return (T)Instantiate((Object)original, position, rotation, parent);
    }
  }

  public sealed partial class GameObject : Object {
    static readonly WrapperMap<GameObject> known = new WrapperMap<GameObject>(id => new GameObject(id));

    GameObject(long id) { nativeId = id; }

    // The wrapper of a native scene object; null for id 0.
    internal static GameObject FromId(long id) { return known.For(id); }

    internal long InstanceId {
      get { return nativeId; }
    }

    internal override bool IsNativeAlive() { return SceneObjects.ActiveState(nativeId) >= 0; }

    internal override void DestroyNative() { SceneObjects.Destroy(nativeId); }

    public override string name {
      get { return SceneObjects.Name(nativeId); }
    }

    public bool activeSelf {
      get { return SceneObjects.ActiveSelf(nativeId); }
    }

    public bool activeInHierarchy {
      get { return SceneObjects.ActiveState(nativeId) == 1; }
    }

    public void SetActive(bool value) { SceneObjects.SetActive(nativeId, value); }

    public Transform transform {
      get { return (Transform)SceneObjects.GetComponent(typeof(Transform), this); }
    }

    public override string ToString() { return name; }

    public T AddComponent<T>() where T : Component {
      return (T)SceneObjects.AddComponent(typeof(T), this);
    }

    public Component AddComponent(System.Type componentType) {
      return (Component)SceneObjects.AddComponent(this, componentType);
    }

    public T GetComponent<T>() { return (T)SceneObjects.GetComponent(typeof(T), this); }

    public T[] GetComponents<T>() { return (T[])SceneObjects.GetComponents(typeof(T), this); }

    public Component GetComponent(string type) {
      return SceneObjects.GetComponent(this, type) as Component;
    }

    public void SendMessage(string methodName) { SceneObjects.SendMessage(this, methodName); }

    public void SendMessage(string methodName, object value) {
      SceneObjects.SendMessage(this, methodName, value);
    }

    public void SendMessage(string methodName, SendMessageOptions options) {
      SceneObjects.SendMessage(this, methodName, (int)options);
    }

    public void SendMessage(string methodName, object value, SendMessageOptions options) {
      SceneObjects.SendMessage(this, methodName, value, (int)options);
    }

    public void SendMessageUpwards(string methodName) {
      SceneObjects.SendMessageUpwards(this, methodName);
    }

    public void SendMessageUpwards(string methodName, object value) {
      SceneObjects.SendMessageUpwards(this, methodName, value);
    }

    public void SendMessageUpwards(string methodName, SendMessageOptions options) {
      SceneObjects.SendMessageUpwards(this, methodName, (int)options);
    }

    public void SendMessageUpwards(string methodName, object value, SendMessageOptions options) {
      SceneObjects.SendMessageUpwards(this, methodName, value, (int)options);
    }

    public void BroadcastMessage(string methodName) {
      SceneObjects.BroadcastMessage(this, methodName);
    }

    public void BroadcastMessage(string methodName, object value) {
      SceneObjects.BroadcastMessage(this, methodName, value);
    }

    public void BroadcastMessage(string methodName, SendMessageOptions options) {
      SceneObjects.BroadcastMessage(this, methodName, (int)options);
    }

    public void BroadcastMessage(string methodName, object value, SendMessageOptions options) {
      SceneObjects.BroadcastMessage(this, methodName, value, (int)options);
    }
  }

  public partial class Component : Object {
    static readonly Dictionary<long, Component> known = new Dictionary<long, Component>();

    // A native component: its own id and its scene object's (0 for script components).
    internal long componentId;
    internal long objectId;

    // The wrapper of a native component, of the class that scripts know it by.
    internal static Component FromNative(long componentId, long objectId, string typeName) {
      Component found;
      if (known.TryGetValue(componentId, out found)) return found;
      System.Type type = Vexa.Core.Tools.GetHotType(typeName);
      if (type == null) return null;
      found = (Component)System.Activator.CreateInstance(type, true);
      found.componentId = componentId;
      found.objectId = objectId;
      known.Add(componentId, found);
      return found;
    }

    internal override bool IsNativeAlive() { return Components.IsAlive(objectId, componentId); }

    internal override void DestroyNative() { Components.Destroy(objectId, componentId); }

    public virtual GameObject gameObject {
      get { return IsNativeAlive() ? GameObject.FromId(objectId) : null; }
    }

    public override string name {
      get {
        GameObject o = gameObject;
        return (object)o == null ? "" : o.name;
      }
    }

    public T GetComponent<T>() { return (T)Components.GetComponent(typeof(T), this); }

    public T[] GetComponents<T>() { return (T[])Components.GetComponents(typeof(T), this); }

    public Component GetComponent(string type) {
      return Components.GetComponent(this, type) as Component;
    }

    public void SendMessage(string methodName) { Components.SendMessage(this, methodName); }

    public void SendMessage(string methodName, object value) {
      Components.SendMessage(this, methodName, value);
    }

    public void SendMessage(string methodName, SendMessageOptions options) {
      Components.SendMessage(this, methodName, (int)options);
    }

    public void SendMessage(string methodName, object value, SendMessageOptions options) {
      Components.SendMessage(this, methodName, value, (int)options);
    }

    public void SendMessageUpwards(string methodName) {
      Components.SendMessageUpwards(this, methodName);
    }

    public void SendMessageUpwards(string methodName, object value) {
      Components.SendMessageUpwards(this, methodName, value);
    }

    public void SendMessageUpwards(string methodName, SendMessageOptions options) {
      Components.SendMessageUpwards(this, methodName, (int)options);
    }

    public void SendMessageUpwards(string methodName, object value, SendMessageOptions options) {
      Components.SendMessageUpwards(this, methodName, value, (int)options);
    }

    public void BroadcastMessage(string methodName) { Components.BroadcastMessage(this, methodName); }

    public void BroadcastMessage(string methodName, object value) {
      Components.BroadcastMessage(this, methodName, value);
    }

    public void BroadcastMessage(string methodName, SendMessageOptions options) {
      Components.BroadcastMessage(this, methodName, (int)options);
    }

    public void BroadcastMessage(string methodName, object value, SendMessageOptions options) {
      Components.BroadcastMessage(this, methodName, value, (int)options);
    }
  }

  public class Behaviour : Component {}

  public sealed class Transform : Component {
    Transform() {}
  }

  // The base of script components: a script class deriving from it is carried on a scene object
  // by a native adaptor, which wires it to its native record.
  public class MonoBehaviour : Behaviour {
    public void Invoke(string methodName, float time) { Behaviours.Invoke(this, methodName, time); }

    public void InvokeRepeating(string methodName, float time, float repeatRate) {
      Behaviours.InvokeRepeating(this, methodName, time, repeatRate);
    }

    public void CancelInvoke() { Behaviours.CancelInvoke(this); }

    public void CancelInvoke(string methodName) { Behaviours.CancelInvoke(this, methodName); }

    public bool IsInvoking() { return Behaviours.IsInvoking(this); }

    public bool IsInvoking(string methodName) { return Behaviours.IsInvoking(this, methodName); }

    internal override bool IsNativeAlive() { return Vexa.Core.ComponentRecords.IsCarried(nativeId); }

    internal override void DestroyNative() { Vexa.Core.ComponentRecords.DestroyCarrier(nativeId); }

    public override GameObject gameObject {
      get { return GameObject.FromId(Vexa.Core.ComponentRecords.SceneObjectOf(nativeId)); }
    }

    public override string name {
      get {
        GameObject o = gameObject;
        return (object)o == null ? "" : o.name;
      }
    }
  }
}
