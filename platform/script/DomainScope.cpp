/*
 * Moves the calling thread into a script domain and back out. Enter attaches the thread, counts it
 * in at the gate, switches Mono's current domain and records the state in thread-local variables;
 * the destructor undoes this. Scopes must end on their own thread, in reverse order of entry.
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
  const bool mainThread = Runtime::IsMainThread();
  {
    // The open test and the increment share one lock hold, so a thread is either refused or
    // already counted when the gate closes.
    std::lock_guard lock(state_->gateMutex);
    if (!state_->open) return;
    if (!mainThread && !state_->warm.load() && !IsInside(*state_)) {
      engine::Debug::LogError("script domain #" + std::to_string(state_->serial) +
                              ": a worker thread called in before the main thread's first call; "
                              "the call is refused");
      return;
    }
    ++state_->inside;
  }
  previous_ = mono_domain_get();
  if (!mono_domain_set(state_->domain, false)) {
    // The count is given back here because entered_ stays false and the destructor will then do
    // nothing.
    std::lock_guard lock(state_->gateMutex);
    if (--state_->inside == 0) state_->gateDrained.notify_all();
    return;
  }
  t_entered.push_back(state_);
  outer_ = t_innermost;
  t_innermost = state_;
  entered_ = true;
}

DomainScope::~DomainScope() {
  if (!entered_) return;
  // The thread leaves the domain before the count drops; otherwise a waiter on gateDrained could
  // go on while this thread still has it current.
  mono_domain_set(static_cast<MonoDomain*>(previous_), false);
  t_entered.pop_back();
  t_innermost = outer_;
  std::lock_guard lock(state_->gateMutex);
  if (--state_->inside == 0) state_->gateDrained.notify_all();
}

DomainState* DomainScope::Innermost() {
  return t_innermost;
}

bool DomainScope::IsInside(const DomainState& state) {
  return std::find(t_entered.begin(), t_entered.end(), &state) != t_entered.end();
}

}  // namespace script
