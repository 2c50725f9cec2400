#pragma once
// The one script runtime of the process (embedded Mono). Start it once, on the thread that runs the
// main loop; it is never shut down (Mono cannot start again in the same process).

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
};

class Runtime {
 public:
  // Starts the runtime and registers the internal calls of every binding table. Later calls log a
  // warning and return whether the first start succeeded.
  static bool Start(const RuntimeSettings& settings);
  static bool IsStarted();
  static ExecutionMode Mode();
  // The thread that started the runtime: the only one that creates, loads and disposes domains.
  static bool IsMainThread();
  static const RuntimeSettings& Settings();
  // The build's folder with the AOT-compiled corlib.
  static std::string DefaultAssemblyRoot();
};

}  // namespace script
