// One Mono runtime per test process: interpreter-only by default, the JIT with --jit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/script/ScriptTestSupport.h"

// Mono's frames have no frame pointers; the slow unwinder walks through them, so that the Mono
// suppressions of scripts/lsan.supp match its allocations (sanitizer builds only read this).
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

int main(int argc, char** argv) {
  // No crash files and no gdb run on a native crash (also set by scripts/run-tests.sh).
  setenv("MONO_CRASH_NOFILE", "1", 1);
  setenv("MONO_DEBUG", "no-gdb-backtrace", 1);
  ::testing::InitGoogleTest(&argc, argv);
  script::ExecutionMode mode = script::ExecutionMode::Interpreter;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--jit") == 0) mode = script::ExecutionMode::Jit;
  }
  ::testing::AddGlobalTestEnvironment(new script_test::RuntimeEnvironment(mode));
  return RUN_ALL_TESTS();
}
