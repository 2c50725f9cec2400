namespace Vexa.Core {
  // The main-thread queue's component and its cap on background runs, as scripts read them.
  public partial class Loom : Engine.Behaviour {
    static Loom current;

    Loom(long objectId) { nativeId = objectId; }

    // The one component; null before Init and once it is destroyed.
    public static Loom Current {
      get {
        long objectId = CurrentObject();
        if (objectId == 0) return null;
        if ((object)current == null || current.nativeId != objectId) current = new Loom(objectId);
        return current;
      }
    }

    public static int maxThreads {
      get { return GetMaxThreads(); }
      set { SetMaxThreads(value); }
    }

    internal override bool IsNativeAlive() { return Engine.SceneObjects.ActiveState(nativeId) >= 0; }

    public override Engine.GameObject gameObject {
      get { return Engine.GameObject.FromId(nativeId); }
    }

    public override string name {
      get { return Engine.SceneObjects.Name(nativeId); }
    }
  }
}
