#pragma once
// Serializes the first call of each method in a domain (see DomainState::firstCallMutex): while
// `method` has never been called in `state`, the guard waits (a bounded time) until no other first
// call runs; when the guard ends the method counts as called, and a call on the main thread opens
// the domain to worker threads.

#include <mutex>

typedef struct _MonoMethod MonoMethod;

namespace script {

class DomainState;

class FirstCallGuard {
 public:
  FirstCallGuard(DomainState& state, MonoMethod* method);
  ~FirstCallGuard();
  FirstCallGuard(const FirstCallGuard&) = delete;
  FirstCallGuard& operator=(const FirstCallGuard&) = delete;

  // Whether `method` had never been called when the guard began.
  bool IsFirst() const { return first_; }
  // The call was refused before Mono saw it: the method keeps counting as never called.
  void Cancel() { cancelled_ = true; }

 private:
  DomainState& state_;
  MonoMethod* method_;
  std::unique_lock<std::recursive_mutex> lock_;
  bool first_ = false;
  bool cancelled_ = false;
};

}  // namespace script
