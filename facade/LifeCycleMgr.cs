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
      internal bool always;          // the condition is always true
      internal bool runnable;        // has an instance and a callback
      internal bool removed;
      internal bool conditionFailed;  // a failing condition is logged once

      public LifeCycleItem(object itemInstance, Action action, Func<bool> cond) {
        ItemInstance = itemInstance;
        Action = action;
        ExecuteCondition = cond;
        runnable = itemInstance != null && action != null;
      }
    }

    // The sets' membership of one instance; `ignored` caches "pending wake-up, pending start or
    // in _instances" for the passes.
    internal sealed class InstanceState {
      internal readonly object instance;
      internal bool pendingAwake;  // in _awakeObjs
      internal bool pendingStart;  // in _startObjs
      internal int inInstances;    // entries in _instances
      internal bool ignored;
      internal bool destroyed;  // its component is gone: no further calls
      internal int items;

      internal InstanceState(object instance) { this.instance = instance; }

      internal void SetPendingAwake(bool value) {
        pendingAwake = value;
        Update();
      }

      internal void SetPendingStart(bool value) {
        pendingStart = value;
        Update();
      }

      internal void SetInInstances(int value) {
        inInstances = value;
        Update();
      }

      internal void MarkDestroyed() {
        destroyed = true;
        Update();
      }

      void Update() { ignored = destroyed || pendingAwake || pendingStart || inInstances > 0; }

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

      internal void Refresh(ulong now) {
        state = SceneObjects.ActiveState(objectId);
        epoch = now;
      }

      internal bool Active() {
        if (epoch != *epochAddress) Refresh(*epochAddress);
        if (state < 0) throw new InvalidOperationException("the parent scene object no longer exists");
        return state == 1;
      }
    }

    // A list as a plain array and a count: the interpreter walks an array without calls.
    sealed class ItemList {
      internal LifeCycleItem[] items = new LifeCycleItem[100];
      internal int count;
      internal int walking;
      internal bool dirty;

      internal void Add(LifeCycleItem item) {
        if (count == items.Length) Array.Resize(ref items, items.Length * 2);
        items[count++] = item;
      }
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
      return s != null && (s.pendingAwake || s.pendingStart || s.inInstances > 0);
    }

    public bool IgnoreWithInInstances(object obj) {
      InstanceState s = Find(obj);
      return s != null && (s.pendingAwake || s.pendingStart);
    }

    // ---- registration ----

    public void AddAwakeItem(object instance, MethodInfo method) {
      InstanceState s = Add(_awakeItems, instance, method, AlwaysTrue, null);
      s.SetPendingAwake(true);
    }

    public void AddStartItem(object instance, MethodInfo method) {
      InstanceState s = Add(_startItems, instance, method, AlwaysTrue, null);
      s.SetPendingStart(true);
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
      Guid id = Guid.NewGuid();
      _updateItems.Add(new LifeCycleItem(id, action, AlwaysTrue) {always = true});
      return id;
    }

    public Guid AddUpdateTask(Action action, Func<bool> condition) {
      Guid id;
      do {
        id = Guid.NewGuid();
      } while (TaskHolds(id));
      _updateItems.Add(new LifeCycleItem(id, action, condition));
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
      if (s != null) s.MarkDestroyed();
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
      if (_awakeItems.count > 0) {
        LifeCycleItem[] awake = _awakeItems.items;
        for (int i = 0; i < _awakeItems.count; i++)
          if (!awake[i].removed) TakeInstance(awake[i].state);
        Run(_awakeItems, true, false, false);
        for (int i = 0; i < _instances.Count; i++) _instances[i].SetPendingAwake(false);
      }
      if (_startItems.count > 0) {
        bool putOff = _instances.Count > 0;
        Run(_startItems, true, false, putOff);
        LifeCycleItem[] left = _startItems.items;
        for (int i = 0; i < _startItems.count; i++)
          if (!putOff || left[i].state.inInstances == 0) TakeInstance(left[i].state);
        for (int i = 0; i < _instances.Count; i++) _instances[i].SetPendingStart(false);
      }
      RunPerFrame(_lateUpdateItems);
    }

    void RunPerFrame(ItemList list) { Run(list, false, true, false); }

    // Walks the count read at the start; one protected region per walk, re-entered after an
    // item's exception at the next item. The tests are field reads: no call per item but its own.
    void Run(ItemList list, bool removeAfterInvoke, bool ignoreTest, bool skipInInstances) {
      LifeCycleItem[] items = list.items;
      int count = list.count;
      ulong* epoch = epochAddress;
      int i = 0;
      list.walking++;
      while (i < count) {
        try {
          for (; i < count; i++) {
            LifeCycleItem item = items[i];
            if (item.removed) continue;
            InstanceState s = item.state;
            if (s != null) {
              if (ignoreTest) {
                if (s.ignored) continue;  // also true for a destroyed instance
              } else if (s.destroyed) {
                if (removeAfterInvoke) MarkRemoved(list, item);
                continue;
              } else if (skipInInstances && s.inInstances > 0) {
                continue;
              }
            }
            ActiveWatch w = item.watch;
            if (w != null) {
              if (w.epoch != *epoch) w.Refresh(*epoch);
              if (w.state != 1) {
                if (w.state < 0) ConditionFailed(item, "the parent scene object no longer exists");
                continue;
              }
            } else if (!item.always && !ConditionHolds(item)) {
              continue;
            }
            if (removeAfterInvoke) {
              item.removed = true;
              list.dirty = true;
            }
            if (item.runnable) item.Action();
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
      s.SetInInstances(s.inInstances + 1);
      _instances.Add(s);
    }

    void ClearInstances() {
      if (_instances.Count == 0) return;
      for (int i = 0; i < _instances.Count; i++) {
        InstanceState s = _instances[i];
        s.SetInInstances(0);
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
      item.always = watch == null && ReferenceEquals(cond, AlwaysTrue);
      list.Add(item);
      return s;
    }

    void AddWatched(ItemList list, object instance, MethodInfo method, GameObject parent) {
      ActiveWatch w = WatchOf((object)parent == null ? 0 : parent.InstanceId);
      w.users++;
      Add(list, instance, method, w.Active, w);
    }

    void Remove(ItemList list, object instance) {
      LifeCycleItem[] items = list.items;
      for (int i = 0; i < list.count; i++)
        if (!items[i].removed && ReferenceEquals(items[i].ItemInstance, instance)) MarkRemoved(list, items[i]);
      if (list.walking == 0 && list.dirty) Compact(list);
    }

    static void MarkRemoved(ItemList list, LifeCycleItem item) {
      item.removed = true;
      list.dirty = true;
    }

    void Compact(ItemList list) {
      LifeCycleItem[] items = list.items;
      int kept = 0;
      for (int i = 0; i < list.count; i++) {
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
      Array.Clear(items, kept, list.count - kept);
      list.count = kept;
      list.dirty = false;
    }

    bool TaskHolds(Guid id) {
      LifeCycleItem[] items = _updateItems.items;
      for (int i = 0; i < _updateItems.count; i++)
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

    static string Describe(object instance) {
      return instance == null ? "null" : instance.GetType().FullName;
    }
  }
}
