// One wrapper per native id (an identity map), so that two reads of the same native object give
// the same wrapper; wrappers of destroyed objects are dropped now and then (ids are never reused).
using System;
using System.Collections.Generic;

namespace Engine {
  internal sealed class WrapperMap<T> where T : Object {
    readonly Dictionary<long, T> known = new Dictionary<long, T>();
    readonly Func<long, T> make;
    int sweepAt = 64;

    internal WrapperMap(Func<long, T> make) { this.make = make; }

    // The wrapper of a native object; null for id 0.
    internal T For(long id) {
      if (id == 0) return null;
      T found;
      if (known.TryGetValue(id, out found)) return found;
      if (known.Count >= sweepAt) Sweep();
      found = make(id);
      known.Add(id, found);
      return found;
    }

    void Sweep() {
      var gone = new List<long>();
      foreach (var pair in known)
        if (!pair.Value.IsNativeAlive()) gone.Add(pair.Key);
      foreach (long id in gone) known.Remove(id);
      sweepAt = Math.Max(64, known.Count * 2);
    }
  }
}
