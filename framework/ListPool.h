#pragma once
// ListPool<T>: a process-wide pool of lists of T; a released list is emptied before it rests.
// Main thread.

#include <memory>
#include <vector>

#include "framework/ObjectPool.h"

template <class T>
class ListPool {
 public:
  using List = std::shared_ptr<std::vector<T>>;

  static List Get() { return Pool().Get(); }
  // Each list is released once and not used afterwards.
  static void Release(List toRelease) { Pool().Release(std::move(toRelease)); }

 private:
  static ObjectPool<std::vector<T>>& Pool() {
    static ObjectPool<std::vector<T>> s_ListPool({}, [](std::vector<T>& list) { list.clear(); });
    return s_ListPool;
  }
};
