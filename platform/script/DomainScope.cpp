/*
 * Takes a native thread into a script domain and out again. Enter attaches the thread, passes the
 * state's gate, switches Mono's current domain and then records the scope in the thread-local
 * stack and innermost pointer; the destructor undoes this, or does nothing if a step failed.
 * Scopes must end on their own thread, in reverse order of entry.
 */
#include "platform/script/DomainScope.h"

#include <algorithm>
#include <vector>

#include <mono/metadata/appdomain.h>

#include "platform/device/Debug.h"
#include "platform/script/DomainState.h"
#include "platform/script/Runtime.h"
#include "platform/script/ScriptDomain.h"
#include "platform/script/ThreadAttachment.h"

namespace script {
namespace {

// Domains this thread is inside through scopes, innermost last.
thread_local std::vector<const DomainState*> t_entered;
// The last of t_entered, kept apart: internal calls read it on every call.
thread_local DomainState* t_innermost = nullptr;

}  // namespace

DomainScope::DomainScope(DomainState& state) : state_(&state) {
  Enter();
}

DomainScope::DomainScope(const std::shared_ptr<DomainState>& state) : state_(state.get()) {
  if (state_) Enter();
}

DomainScope::DomainScope(const ScriptDomain& domain) : state_(domain.State().get()) {
  if (state_) Enter();
}

void DomainScope::Enter() {
  ThreadAttachment::Ensure();
  if (!ThreadAttachment::IsAttached()) return;
  const bool trusted = state_->IsWarm() || Runtime::IsMainThread() || IsInside(*state_);
  switch (state_->Enter(trusted)) {
    case DomainState::Admission::Entered:
      break;
    case DomainState::Admission::Closed:
      return;
    case DomainState::Admission::Cold:
      engine::Debug::LogError("script domain #" + std::to_string(state_->serial) +
                              ": a worker thread called in before the main thread's first call; "
                              "the call is refused");
      return;
  }
  previous_ = mono_domain_get();
  if (!mono_domain_set(state_->domain, false)) {
    // The gate has already counted this thread in; without this, CloseGate would wait out its
    // whole limit.
    state_->Leave();
    return;
  }
  t_entered.push_back(state_);
  outer_ = t_innermost;
  t_innermost = state_;
  entered_ = true;
}

DomainScope::~DomainScope() {
  if (!entered_) return;
  mono_domain_set(static_cast<MonoDomain*>(previous_), false);
  t_entered.pop_back();
  t_innermost = outer_;
  // Comes last, so that CloseGate counts the thread until it has switched away from the domain.
  state_->Leave();
}

DomainState* DomainScope::Innermost() {
  return t_innermost;
}

bool DomainScope::IsInside(const DomainState& state) {
  // Searches the whole stack: a thread that entered A and then B is still inside A.
  return std::find(t_entered.begin(), t_entered.end(), &state) != t_entered.end();
}

}  // namespace script
