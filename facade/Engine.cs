// Engine objects as scripts see them: thin wrappers over native instance ids. Each scene object
// has one wrapper per domain (identity map), and a wrapper whose native object is destroyed
// compares equal to null.

namespace Engine {
  public class Object {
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
  }

  public sealed class GameObject : Object {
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

    public override string ToString() { return name; }
  }

  public class Component : Object {
    public virtual GameObject gameObject {
      get { return null; }
    }
  }

  public class Behaviour : Component {}

  // The base of script components: a script class deriving from it is carried on a scene object
  // by a native adaptor, which wires it to its native record.
  public class MonoBehaviour : Behaviour {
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
