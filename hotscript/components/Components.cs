// Script components for the life-cycle scheduler and the adaptors' tests.
using System;
using Engine;
using Vexa.Core;

namespace HotScript {
  // Records every life-cycle call with its tag.
  public class Lifecycle : MonoBehaviour {
    public string tag = "a";

    void Awake() { Trace.Add("Awake " + tag); }
    void Start() { Trace.Add("Start " + tag); }
    void FixedUpdate() { Trace.Add("Fixed " + tag); }
    void Update() { Trace.Add("Update " + tag); }
    void LateUpdate() { Trace.Add("Late " + tag); }
    void OnEnable() { Trace.Add("OnEnable " + tag); }
    void OnDisable() { Trace.Add("OnDisable " + tag); }
    void OnDestroy() { Trace.Add("OnDestroy " + tag); }

    public static string SceneObjectName(object instance) {
      GameObject go = Tools.GetSceneObject(instance);
      return (object)go == null ? "none" : go.name;
    }
  }

  // Inherits its life-cycle methods; has no Update of its own.
  public class Derived : Lifecycle {}

  public class StartOnly : MonoBehaviour {
    void Start() { Trace.Add("Start only"); }
  }

  public class ThrowingUpdate : MonoBehaviour {
    void Update() {
      Trace.Add("Update throws");
      throw new InvalidOperationException("update failed");
    }
  }

  public class ThrowingAwake : MonoBehaviour {
    void Awake() {
      Trace.Add("Awake throws");
      throw new InvalidOperationException("awake failed");
    }
    void Start() { Trace.Add("Start of a failed wake-up"); }
  }

  // Destroys another component's object from its Update (a removal in the middle of a pass).
  public class Destroyer : MonoBehaviour {
    public static GameObject victim;
    void Update() {
      Trace.Add("Update destroyer");
      if ((object)victim != null) Engine.Object.Destroy(victim);
    }
  }

  // Keeps the scripts' own tasks.
  public static class Tasks {
    static bool allowed;
    static int failures;

    public static string Add(string name) {
      return LifeCycleMgr.Instance.AddUpdateTask(() => Trace.Add("Task " + name)).ToString();
    }

    public static string AddConditional(string name) {
      return LifeCycleMgr.Instance
          .AddUpdateTask(() => Trace.Add("Task " + name), () => allowed)
          .ToString();
    }

    public static void Allow(bool value) { allowed = value; }

    public static void AddThrowingCondition() {
      LifeCycleMgr.Instance.AddUpdateTask(() => Trace.Add("never"), () => {
        failures++;
        throw new InvalidOperationException("condition failed");
      });
    }

    public static int ConditionFailures() { return failures; }

    // Removal by instance never reaches a task: the task's instance is the manager's own box.
    public static void RemoveTask(string id) {
      LifeCycleMgr.Instance.RemoveUpdateItem(new Guid(id));
    }

    public static bool ManagerExists() { return LifeCycleMgr.Instance != null; }

#pragma warning disable 618
    public static void AddObsolete(object instance) {
      LifeCycleMgr.Instance.AddUpdateItem(instance, typeof(Tasks).GetMethod("Obsolete"));
    }
#pragma warning restore 618

    public static void Obsolete() { Trace.Add("Obsolete"); }
  }
}

namespace Vexa.Core {
  // The scripts' base of framework-managed script components.
  public class QBehaviour {}
}

namespace HotScript {
  public class QThing : QBehaviour {
    void Awake() { Trace.Add("Awake q"); }
    void Check() { Trace.Add("Check q"); }
    void OnEnable() { Trace.Add("OnEnable q"); }
    void Start() { Trace.Add("Start q"); }
    void Update() { Trace.Add("Update q"); }
  }

  public class QWithoutCheck : QBehaviour {
    void Awake() { Trace.Add("Awake nocheck"); }
    void Start() { Trace.Add("Start nocheck"); }
  }

  public class Plain {
    void Awake() { Trace.Add("Awake plain"); }
    void Start() { Trace.Add("Start plain"); }
  }
}

namespace HotScript {
  // Adds a task and a script component's items from its own Update (additions during the pass).
  public class Spawner : MonoBehaviour {
    bool spawned;
    void Update() {
      Trace.Add("Update spawner");
      if (spawned) return;
      spawned = true;
      LifeCycleMgr.Instance.AddUpdateTask(() => Trace.Add("Task spawned"));
      LifeCycleMgr.Instance.AddUpdateItem(this, typeof(Spawner).GetMethod("Extra"), gameObject);
    }
    public static void Extra() { Trace.Add("Extra"); }
  }

  // Removes another instance's update item from its own Update (a removal during the pass).
  public class Remover : MonoBehaviour {
    static object victim;
    public static void Target(object instance) { victim = instance; }
    void Update() {
      Trace.Add("Update remover");
      LifeCycleMgr.Instance.RemoveUpdateItem(victim);
    }
  }
}
