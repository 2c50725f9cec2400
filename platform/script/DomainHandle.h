#pragma once
// Base of the layer's handles into a script domain (object references, type views, fields,
// properties, methods): a weak owner, so that a handle outliving its domain finds it dead instead
// of dangling, and the one prelude every member runs (domain alive, gate passed, domain current).

#include <memory>
#include <utility>

#include "platform/script/DomainScope.h"

namespace script {

class DomainState;

class DomainHandle {
 public:
  // False when empty or when its domain has been disposed.
  bool IsLive() const;
  std::shared_ptr<DomainState> Owner() const { return owner_.lock(); }

 protected:
  DomainHandle() = default;
  // An empty handle when `held` is false (no member behind it).
  DomainHandle(std::weak_ptr<DomainState> owner, bool held)
      : owner_(held ? std::move(owner) : std::weak_ptr<DomainState>()) {}

  // Runs `body(state)` inside the domain, `state` being its shared state; `fallback` when the
  // handle is empty, its domain is gone or the domain's gate refuses the calling thread.
  template <class T, class Body>
  T Inside(T fallback, Body&& body) const {
    auto state = owner_.lock();
    if (!state) return fallback;
    DomainScope scope(state);
    if (!scope) return fallback;
    return body(state);
  }

  std::weak_ptr<DomainState> owner_;
};

}  // namespace script
