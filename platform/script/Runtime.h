#pragma once
// The one script runtime of the process (embedded Mono). Start it once, from the thread that runs
// the main loop; it is never shut down (Mono cannot start again in the same process).

#include <functional>
#include <string>

#include "platform/script/AssemblyImage.h"

namespace script {

enum class ExecutionMode {
  Interpreter,  // "compilation off": every method is interpreted (AOT-compiled corlib)
  Jit,
};

struct RuntimeSettings {
  ExecutionMode mode = ExecutionMode::Interpreter;
  // Folder holding mono/4.5 with the AOT-compiled corlib (interpreter mode); empty = the build's.
  std::string assemblyRoot;
  // Read debug symbols of loaded images, for file:line in stack traces (with the JIT this also
  // keeps inlined frames in the traces).
  bool debugInfo = true;
  // The script-facing surface, loaded first into every domain; scripts reference it by
  // `facadeAssemblyName` and the loader serves that name from these bytes.
  AssemblyImage facade;
  std::string facadeAssemblyName = "Facade";
  // Script domains one run may create; 0 = the mode's default (interpreter:
  // kInterpreterDomainBudget; JIT: no limit). Interpreter mode never returns the AOT trampolines a
  // domain used, and Mono aborts the process when a pool runs out: past the budget a load is
  // refused instead.
  uint64_t domainBudget = 0;
};

// The build sizes the corlib's trampoline pools (specific and rgctx: 262,144 each) for about 11,000
// reloads of a class-library-heavy game (23 of each per reload, measured by the long soak); the
// budget stops short of that.
inline constexpr uint64_t kInterpreterDomainBudget = 10000;

class Runtime {
 public:
  // Starts the runtime and registers the internal calls of every binding table. Later calls log a
  // warning and return whether the first start succeeded.
  static bool Start(const RuntimeSettings& settings);
  // The same start on a thread of its own, so that the caller goes on with other work meanwhile;
  // the caller stays the main thread. `on_failure` runs on that thread when the start fails.
  static void StartInBackground(const RuntimeSettings& settings, std::function<void()> on_failure);
  // Main thread: waits for a start in the background and attaches the main thread to the runtime
  // (at once after Start); whether the runtime started. Other threads get IsStarted().
  static bool AwaitStart();
  // True once the start succeeded, for a start in the background once AwaitStart returned.
  static bool IsStarted();
  static ExecutionMode Mode();
  // The thread that started the runtime: the only one that creates, loads and disposes domains.
  static bool IsMainThread();
  static const RuntimeSettings& Settings();
  // The domain budget in force (0: no limit).
  static uint64_t DomainBudget();
  // The build's folder with the AOT-compiled corlib.
  static std::string DefaultAssemblyRoot();
};

}  // namespace script
