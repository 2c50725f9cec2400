// The life-cycle scheduler's lists and passes. The native manager component ("LifeCycleMgr", kept
// across scene loads) enters the scripts once per pass; the per-item calls are made here, so that a
// frame of script components costs what a script-side loop costs.
//
// Start runs one late-update pass after the wake-up was taken, per-frame calls only after Start:
// the wake-up markers and start calls feed `_instances` (woken or put off in this pass), and an
// item whose instance is pending wake-up, pending start or in `_instances` is skipped.
//
// The membership tests of the Part's sets are flags on one state object per instance, and the
// "parent is active in the hierarchy" condition reads a cached answer that the engine's hierarchy
// epoch invalidates: no per-item hashing and no native call in a steady frame. Removals during a
// pass only mark items; a list is compacted when its walk ends.
using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.CompilerServices;
using Engine;

namespace Vexa.Core {
  public sealed unsafe class LifeCycleMgr {
    public sealed class LifeCycleItem {
      public readonly object ItemInstance;
      public readonly Action Action;
      public readonly Func<bool> ExecuteCondition;

      internal InstanceState state;  // null for tasks: never ignored
      internal ActiveWatch watch;    // the parent condition, read without a delegate call
      internal bool removed;
      internal bool conditionFailed;  // a failing condition is logged once

      public LifeCycleItem(object itemInstance, Action action, Func<bool> cond) {
        ItemInstance = itemInstance;
        Action = action;
        ExecuteCondition = cond;
      }
    }

    // The sets' membership of one instance.
    internal sealed class InstanceState {
      internal readonly object instance;
      internal bool pendingAwake;  // in _awakeObjs
      internal bool pendingStart;  // in _startObjs
      internal int inInstances;    // entries in _instances
      internal bool destroyed;     // its component is gone: no start call
      internal int items;

      internal InstanceState(object instance) { this.instance = instance; }

      internal bool Ignored {
        get { return pendingAwake || pendingStart || inInstances > 0; }
      }

      internal bool Unused {
        get { return items == 0 && !pendingAwake && !pendingStart && inInstances == 0; }
      }
    }

    // Whether one scene object is active in the hierarchy: 1 yes, 0 no, -1 gone.
    internal sealed class ActiveWatch {
      internal readonly long objectId;
      internal ulong epoch;
      internal int state;
      internal int users;

      internal ActiveWatch(long objectId) { this.objectId = objectId; }

      internal int State {
        get {
          ulong now = *epochAddress;
          if (epoch != now) {
            state = SceneObjects.ActiveState(objectId);
            epoch = now;
          }
          return state;
        }
      }

      internal bool Active() {
        int s = State;
        if (s < 0) throw new InvalidOperationException("the parent scene object no longer exists");
        return s == 1;
      }
    }

    sealed class ItemList {
      internal readonly List<LifeCycleItem> items = new List<LifeCycleItem>(100);
      internal int walking;
      internal bool dirty;
    }

    sealed class ReferenceComparer : IEqualityComparer<object> {
      public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
      public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
    }

    static LifeCycleMgr _instance;
    // The two ignore tests, bound when the manager wakes, for scripts that reach them by
    // reflection; the passes test the same flags without a delegate call.
#pragma warning disable 414
    static Func<object, bool> _ignoreWithoutInInstancesFunc;
    static Func<object, bool> _ignoreWithInInstancesFunc;
#pragma warning restore 414
    static ulong* epochAddress;
    static readonly Func<bool> AlwaysTrue = () => true;
    static readonly Action Nothing = () => {};

    readonly List<InstanceState> _instances = new List<InstanceState>(100);
    readonly ItemList _awakeItems = new ItemList();
    readonly ItemList _startItems = new ItemList();
    readonly ItemList _fixedUpdateItems = new ItemList();
    readonly ItemList _updateItems = new ItemList();
    readonly ItemList _lateUpdateItems = new ItemList();
    readonly Dictionary<object, InstanceState> states =
        new Dictionary<object, InstanceState>(new ReferenceComparer());
    readonly Dictionary<long, ActiveWatch> watches = new Dictionary<long, ActiveWatch>();
    InstanceState nullState;

    LifeCycleMgr() {}

    public static LifeCycleMgr Instance {
      get { return _instance; }
    }

    // Makes the native manager (once per app) and binds it to this domain.
    public static void Initialize() { ComponentRecords.InitializeLifeCycleMgr(); }

    // Called by the native manager when it binds this domain: the manager's wake-up.
    internal static void Attach() {
      if (_instance != null) return;
      epochAddress = (ulong*)SceneObjects.EpochAddress();
      _instance = new LifeCycleMgr();
      _ignoreWithoutInInstancesFunc = _instance.IgnoreWithoutInInstances;
      _ignoreWithInInstancesFunc = _instance.IgnoreWithInInstances;
    }

    public bool IgnoreWithoutInInstances(object obj) {
      InstanceState s = Find(obj);
      return s != null && s.Ignored;
    }

    public bool IgnoreWithInInstances(object obj) {
      InstanceState s = Find(obj);
      return s != null && (s.pendingAwake || s.pendingStart);
    }

    // ---- registration ----

    public void AddAwakeItem(object instance, MethodInfo method) {
      InstanceState s = Add(_awakeItems, instance, method, AlwaysTrue, null);
      s.pendingAwake = true;
    }

    public void AddStartItem(object instance, MethodInfo method) {
      InstanceState s = Add(_startItems, instance, method, AlwaysTrue, null);
      s.pendingStart = true;
    }

    public void AddUpdateItem(object instance, MethodInfo method, GameObject parent) {
      AddWatched(_updateItems, instance, method, parent);
    }

    public void AddLateUpdateItem(object instance, MethodInfo method, GameObject parent) {
      AddWatched(_lateUpdateItems, instance, method, parent);
    }

    public void AddFixedUpdateItem(object instance, MethodInfo method, GameObject parent) {
      AddWatched(_fixedUpdateItems, instance, method, parent);
    }

    [Obsolete("Please provide the GameObject that holds the instance, so that the manager can monitor whether or not it should update")]
    public void AddUpdateItem(object instance, MethodInfo method) {
      Add(_updateItems, instance, method, SceneObjectActive(instance), null);
    }

    [Obsolete("Please provide the GameObject that holds the instance, so that the manager can monitor whether or not it should lateUpdate")]
    public void AddLateUpdateItem(object instance, MethodInfo method) {
      Add(_lateUpdateItems, instance, method, SceneObjectActive(instance), null);
    }

    [Obsolete("Please provide the GameObject that holds the instance, so that the manager can monitor whether or not it should fixedUpdate")]
    public void AddFixedUpdateItem(object instance, MethodInfo method) {
      Add(_fixedUpdateItems, instance, method, SceneObjectActive(instance), null);
    }

    public Guid AddUpdateTask(Action action) {
      Guid id = NewTaskId();
      _updateItems.items.Add(new LifeCycleItem(id, action, AlwaysTrue));
      return id;
    }

    public Guid AddUpdateTask(Action action, Func<bool> condition) {
      Guid id;
      do {
        id = NewTaskId();
      } while (TaskHolds(id));
      _updateItems.items.Add(new LifeCycleItem(id, action, condition));
      return id;
    }

    public void RemoveUpdateItem(object instance) { Remove(_updateItems, instance); }
    public void RemoveLateUpdateItem(object instance) { Remove(_lateUpdateItems, instance); }
    public void RemoveFixedUpdateItem(object instance) { Remove(_fixedUpdateItems, instance); }

    // ---- native entries (one crossing each) ----

    internal static void FixedUpdatePass() {
      if (_instance != null) _instance.RunPerFrame(_instance._fixedUpdateItems);
    }

    internal static void UpdatePass() {
      if (_instance == null) return;
      _instance.RunPerFrame(_instance._updateItems);
      _instance.ClearInstances();
    }

    internal static void LateUpdatePass() {
      if (_instance != null) _instance.LateUpdate();
    }

    // A component adaptor's registrations, in the order of its wake-up.
    internal static void RegisterComponent(object instance, long parentId) {
      LifeCycleMgr m = _instance;
      Type type = instance.GetType();
      GameObject parent = GameObject.FromId(parentId);
      m.AddAwakeItem(instance, null);
      m.AddStartItem(instance, FindMethod(type, "Start"));
      m.AddFixedUpdateItem(instance, FindMethod(type, "FixedUpdate"), parent);
      m.AddUpdateItem(instance, FindMethod(type, "Update"), parent);
      m.AddLateUpdateItem(instance, FindMethod(type, "LateUpdate"), parent);
    }

    internal static void RegisterAwakeMarker(object instance) { _instance.AddAwakeItem(instance, null); }

    internal static void RegisterStart(object instance) {
      _instance.AddStartItem(instance, FindMethod(instance.GetType(), "Start"));
    }

    // A destroyed component: its per-frame items go, a start call still pending does nothing.
    internal static void UnregisterComponent(object instance, bool removeItems) {
      LifeCycleMgr m = _instance;
      if (m == null) return;
      if (removeItems) {
        m.RemoveUpdateItem(instance);
        m.RemoveFixedUpdateItem(instance);
        m.RemoveLateUpdateItem(instance);
      }
      InstanceState s = m.Find(instance);
      if (s != null) s.destroyed = true;
    }

    // A parameterless method of that name on the type or a base type, any visibility.
    internal static MethodInfo FindMethod(Type type, string name) {
      const BindingFlags flags = BindingFlags.Instance | BindingFlags.Static | BindingFlags.Public |
                                 BindingFlags.NonPublic | BindingFlags.DeclaredOnly;
      for (Type t = type; t != null; t = t.BaseType) {
        MethodInfo found = t.GetMethod(name, flags, null, Type.EmptyTypes, null);
        if (found != null) return found;
      }
      return null;
    }

    // ---- passes ----

    void LateUpdate() {
      if (_awakeItems.items.Count > 0) {
        List<LifeCycleItem> awake = _awakeItems.items;
        for (int i = 0; i < awake.Count; i++)
          if (!awake[i].removed) TakeInstance(awake[i].state);
        Run(_awakeItems, true, false, false);
        for (int i = 0; i < _instances.Count; i++) _instances[i].pendingAwake = false;
      }
      if (_startItems.items.Count > 0) {
        bool putOff = _instances.Count > 0;
        Run(_startItems, true, false, putOff);
        List<LifeCycleItem> left = _startItems.items;
        for (int i = 0; i < left.Count; i++)
          if (!putOff || left[i].state.inInstances == 0) TakeInstance(left[i].state);
        for (int i = 0; i < _instances.Count; i++) _instances[i].pendingStart = false;
      }
      RunPerFrame(_lateUpdateItems);
    }

    void RunPerFrame(ItemList list) { Run(list, false, true, false); }

    // Walks the count read at the start; one protected region per walk, re-entered after an
    // item's exception at the next item.
    void Run(ItemList list, bool removeAfterInvoke, bool ignoreTest, bool skipInInstances) {
      List<LifeCycleItem> items = list.items;
      int count = items.Count;
      int i = 0;
      list.walking++;
      while (i < count) {
        try {
          for (; i < count; i++) {
            LifeCycleItem item = items[i];
            if (item.removed) continue;
            InstanceState s = item.state;
            if (s != null && ((ignoreTest && s.Ignored) || (skipInInstances && s.inInstances > 0)))
              continue;
            ActiveWatch w = item.watch;
            if (w != null) {
              int active = w.State;
              if (active != 1) {
                if (active < 0) ConditionFailed(item, "the parent scene object no longer exists");
                continue;
              }
            } else if (!ReferenceEquals(item.ExecuteCondition, AlwaysTrue) && !ConditionHolds(item)) {
              continue;
            }
            if (removeAfterInvoke) MarkRemoved(list, item);
            if (item.ItemInstance != null && item.Action != null && (s == null || !s.destroyed))
              item.Action();
          }
        } catch (Exception e) {
          Debug.LogException(e.ToString());
          i++;
        }
      }
      if (--list.walking == 0 && list.dirty) Compact(list);
    }

    static bool ConditionHolds(LifeCycleItem item) {
      try {
        return item.ExecuteCondition();
      } catch (Exception e) {
        ConditionFailed(item, e.Message);
        return false;
      }
    }

    static void ConditionFailed(LifeCycleItem item, string why) {
      if (item.conditionFailed) return;
      item.conditionFailed = true;
      Debug.LogError("LifeCycleMgr: the run condition of an item of " + Describe(item.ItemInstance) +
                     " failed; the item is skipped while it fails: " + why);
    }

    void TakeInstance(InstanceState s) {
      s.inInstances++;
      _instances.Add(s);
    }

    void ClearInstances() {
      if (_instances.Count == 0) return;
      for (int i = 0; i < _instances.Count; i++) {
        InstanceState s = _instances[i];
        s.inInstances = 0;
        Release(s);
      }
      _instances.Clear();
    }

    // ---- bookkeeping ----

    InstanceState Add(ItemList list, object instance, MethodInfo method, Func<bool> cond,
                      ActiveWatch watch) {
      var item = new LifeCycleItem(instance, MakeAction(instance, method), cond);
      InstanceState s = StateOf(instance);
      s.items++;
      item.state = s;
      item.watch = watch;
      list.items.Add(item);
      return s;
    }

    void AddWatched(ItemList list, object instance, MethodInfo method, GameObject parent) {
      ActiveWatch w = WatchOf((object)parent == null ? 0 : parent.InstanceId);
      w.users++;
      Add(list, instance, method, w.Active, w);
    }

    void Remove(ItemList list, object instance) {
      List<LifeCycleItem> items = list.items;
      for (int i = 0; i < items.Count; i++)
        if (!items[i].removed && ReferenceEquals(items[i].ItemInstance, instance)) MarkRemoved(list, items[i]);
      if (list.walking == 0 && list.dirty) Compact(list);
    }

    static void MarkRemoved(ItemList list, LifeCycleItem item) {
      item.removed = true;
      list.dirty = true;
    }

    void Compact(ItemList list) {
      List<LifeCycleItem> items = list.items;
      int kept = 0;
      for (int i = 0; i < items.Count; i++) {
        LifeCycleItem item = items[i];
        if (!item.removed) {
          items[kept++] = item;
          continue;
        }
        if (item.state != null) {
          item.state.items--;
          Release(item.state);
        }
        if (item.watch != null && --item.watch.users == 0) watches.Remove(item.watch.objectId);
      }
      items.RemoveRange(kept, items.Count - kept);
      list.dirty = false;
    }

    bool TaskHolds(Guid id) {
      List<LifeCycleItem> items = _updateItems.items;
      for (int i = 0; i < items.Count; i++)
        if (items[i].ItemInstance is Guid && (Guid)items[i].ItemInstance == id) return true;
      return false;
    }

    InstanceState Find(object instance) {
      if (instance == null) return nullState;
      InstanceState s;
      return states.TryGetValue(instance, out s) ? s : null;
    }

    InstanceState StateOf(object instance) {
      InstanceState s = Find(instance);
      if (s != null) return s;
      s = new InstanceState(instance);
      if (instance == null) {
        nullState = s;
      } else {
        states.Add(instance, s);
      }
      return s;
    }

    void Release(InstanceState s) {
      if (!s.Unused) return;
      if (s.instance == null) {
        nullState = null;
      } else {
        states.Remove(s.instance);
      }
    }

    ActiveWatch WatchOf(long objectId) {
      ActiveWatch w;
      if (!watches.TryGetValue(objectId, out w)) {
        w = new ActiveWatch(objectId);
        watches.Add(objectId, w);
      }
      return w;
    }

    static Func<bool> SceneObjectActive(object instance) {
      return () => {
        GameObject o = Tools.GetSceneObject(instance);
        if ((object)o == null) throw new NullReferenceException("no scene object holds " + Describe(instance));
        return o.activeInHierarchy;
      };
    }

    static Action MakeAction(object instance, MethodInfo method) {
      if (method == null || instance == null) return Nothing;
      if (!method.IsStatic && method.ReturnType == typeof(void) && method.GetParameters().Length == 0) {
        var bound = (Action)Delegate.CreateDelegate(typeof(Action), instance, method, false);
        if (bound != null) return bound;
      }
      return () => method.Invoke(instance, ConstMgr.NullObjects);
    }

    // A random version-4 UUID from the native random source (the class library's own needs a
    // native helper that the interpreter may lack).
    static Guid NewTaskId() {
      var bytes = new byte[16];
      long high = ComponentRecords.RandomBits(), low = ComponentRecords.RandomBits();
      for (int i = 0; i < 8; i++) {
        bytes[i] = (byte)(high >> (8 * i));
        bytes[8 + i] = (byte)(low >> (8 * i));
      }
      bytes[7] = (byte)((bytes[7] & 0x0f) | 0x40);
      bytes[8] = (byte)((bytes[8] & 0x3f) | 0x80);
      return new Guid(bytes);
    }

    static string Describe(object instance) {
      return instance == null ? "null" : instance.GetType().FullName;
    }
  }
}
