#include "platform/script/FirstCallGuard.h"

#include <chrono>
#include <thread>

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
  if (state_.WasCalled(method_)) return;
  first_ = true;
  // Polled rather than a timed lock: ThreadSanitizer does not follow the timed lock of glibc.
  auto deadline = std::chrono::steady_clock::now() + kFirstCallWait;
  while (!lock_.try_lock() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

FirstCallGuard::~FirstCallGuard() {
  if (cancelled_) return;
  state_.MarkCalled(method_);
  if (Runtime::IsMainThread()) state_.MarkWarm();
}

}  // namespace script
