#pragma once
// ObjectPool<T>: a stack of reusable objects with optional actions run on hand-out and on return.
// An element released while it is already at rest is refused (logged), so one element is never
// handed out twice. Main thread; no lock.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/device/Debug.h"

template <class T>
class ObjectPool {
 public:
  using Element = std::shared_ptr<T>;
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

  Element Get() {
    Element element;
    if (m_Stack.empty()) {
      element = std::make_shared<T>();
      ++m_CountAll;
    } else {
      element = std::move(m_Stack.back());
      m_Stack.pop_back();
    }
    if (m_ActionOnGet) m_ActionOnGet(*element);
    return element;
  }

  void Release(Element element) {
    if (!element) {
      engine::Debug::LogError("Trying to release none to the pool; ignored.");
      return;
    }
    if (IsAtRest(*element)) {
      engine::Debug::LogError(
          "Internal error. Trying to destroy object that is already released to pool.");
      return;
    }
    if (m_ActionOnRelease) m_ActionOnRelease(*element);
    m_Stack.push_back(std::move(element));
  }

  int32_t countAll() const { return m_CountAll; }
  int32_t countActive() const { return countAll() - countInactive(); }
  int32_t countInactive() const { return static_cast<int32_t>(m_Stack.size()); }

 private:
  // Elements at rest are few; a scan of the stack is cheaper than keeping a set beside it.
  bool IsAtRest(const T& element) const {
    return std::any_of(m_Stack.begin(), m_Stack.end(),
                       [&element](const Element& held) { return held.get() == &element; });
  }

  std::vector<Element> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
  int32_t m_CountAll = 0;
};
