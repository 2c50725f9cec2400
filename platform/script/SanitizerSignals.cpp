#include "platform/script/SanitizerSignals.h"

#if defined(__SANITIZE_THREAD__) && defined(__x86_64__)

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

#include "platform/device/Debug.h"

namespace script {
namespace {

// The kernel's own sigaction record (x86-64), which rt_sigaction takes.
struct KernelSignalAction {
  void* handler;
  unsigned long flags;
  void* restorer;
  unsigned long mask;
};
constexpr unsigned long kRestorerFlag =
    0x04000000;  // SA_RESTORER, which only the kernel's headers name

// Installs the handler the sanitizer keeps for `signal` with the kernel, keeping the sanitizer's
// return trampoline. False where the signal has no handler of the program's.
bool HandToKernel(int signal) {
  struct sigaction registered {};
  if (sigaction(signal, nullptr, &registered) != 0) return false;
  if (registered.sa_handler == SIG_DFL || registered.sa_handler == SIG_IGN) return false;
  KernelSignalAction current{};
  if (syscall(SYS_rt_sigaction, signal, nullptr, &current, sizeof(current.mask)) != 0) return false;
  KernelSignalAction direct = current;
  direct.handler = registered.sa_flags & SA_SIGINFO
                       ? reinterpret_cast<void*>(registered.sa_sigaction)
                       : reinterpret_cast<void*>(registered.sa_handler);
  direct.flags = static_cast<unsigned long>(registered.sa_flags) | (current.flags & kRestorerFlag);
  std::memcpy(&direct.mask, &registered.sa_mask, sizeof(direct.mask));
  return syscall(SYS_rt_sigaction, signal, &direct, nullptr, sizeof(direct.mask)) == 0;
}

}  // namespace

void DeliverRuntimeSignalsDirectly() {
  bool handed = false;
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    handed = HandToKernel(signal) || handed;
  if (!handed)
    engine::Debug::LogWarning("script runtime: found no real-time signal handler of Mono's");
}

}  // namespace script

#else

namespace script {

void DeliverRuntimeSignalsDirectly() {}

}  // namespace script

#endif
