#include "platform/script/FirstCallGuard.h"

#include <chrono>

#include "platform/script/DomainState.h"
#include "platform/script/Runtime.h"

namespace script {
namespace {

// Long enough for any first compile; short enough that a first call waiting for another thread's
// first call does not hang both.
constexpr std::chrono::milliseconds kFirstCallWait{250};

}  // namespace

FirstCallGuard::FirstCallGuard(DomainState& state, MonoMethod* method)
    : state_(state), method_(method), lock_(state.firstCallMutex, std::defer_lock) {
  if (!state_.WasCalled(method_)) (void)lock_.try_lock_for(kFirstCallWait);
}

FirstCallGuard::~FirstCallGuard() {
  state_.MarkCalled(method_);
  if (Runtime::IsMainThread()) state_.warm.store(true);
}

}  // namespace script
