#pragma once
// Entering a script domain from native code: attaches the thread (once, to the root domain), passes
// the domain's gate and makes the domain current; leaving restores the previous domain. Fails
// (evaluates false) when the domain is disposed or disposing, or when a worker thread comes before
// the main thread has made the first call into the domain. Nesting is allowed.

#include <memory>

namespace script {

class DomainState;
class ScriptDomain;

class DomainScope {
 public:
  explicit DomainScope(DomainState& state);
  explicit DomainScope(const std::shared_ptr<DomainState>& state);
  explicit DomainScope(const ScriptDomain& domain);
  ~DomainScope();
  DomainScope(const DomainScope&) = delete;
  DomainScope& operator=(const DomainScope&) = delete;

  explicit operator bool() const { return entered_; }
  DomainState* State() const { return state_; }

  // Whether the calling thread is inside `state` through a scope.
  static bool IsInside(const DomainState& state);
  // The domain of the calling thread's innermost scope; null outside scopes.
  static DomainState* Innermost();

 private:
  void Enter();

  DomainState* state_;
  DomainState* outer_ = nullptr;
  void* previous_ = nullptr;
  bool entered_ = false;
};

}  // namespace script
