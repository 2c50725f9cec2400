// The main of test programs that run scripts: one Mono runtime per test process, interpreter-only
// by default, the JIT with --jit; --domain-budget=N sets the run's script domain budget.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "facade/EmbeddedFacade.h"
#include "platform/device/Debug.h"
#include "platform/script/Runtime.h"

// Mono's frames have no frame pointers; the slow unwinder walks through them, so that the Mono
// suppressions of scripts/lsan.supp match its allocations (sanitizer builds only read this).
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

namespace {

class RuntimeEnvironment : public ::testing::Environment {
 public:
  RuntimeEnvironment(script::ExecutionMode mode, uint64_t domainBudget)
      : mode_(mode), domainBudget_(domainBudget) {}

  void SetUp() override {
    // Expected errors would flood the output; SCRIPT_TEST_CONSOLE=1 shows the log when debugging.
    engine::Debug::SetConsoleEnabled(std::getenv("SCRIPT_TEST_CONSOLE") != nullptr);
    script::RuntimeSettings settings;
    settings.mode = mode_;
    settings.facade = facade::EmbeddedFacade();
    settings.domainBudget = domainBudget_;
    ASSERT_TRUE(script::Runtime::Start(settings));
  }

 private:
  script::ExecutionMode mode_;
  uint64_t domainBudget_;
};

}  // namespace

int main(int argc, char** argv) {
  // No crash files and no gdb run on a native crash (also set by scripts/run-tests.sh).
  setenv("MONO_CRASH_NOFILE", "1", 1);
  setenv("MONO_DEBUG", "no-gdb-backtrace", 1);
  ::testing::InitGoogleTest(&argc, argv);
  script::ExecutionMode mode = script::ExecutionMode::Interpreter;
  uint64_t domainBudget = 0;  // the mode's default
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--jit") == 0) mode = script::ExecutionMode::Jit;
    if (std::strncmp(argv[i], "--domain-budget=", 16) == 0)
      domainBudget = std::strtoull(argv[i] + 16, nullptr, 10);
  }
  ::testing::AddGlobalTestEnvironment(new RuntimeEnvironment(mode, domainBudget));
  return RUN_ALL_TESTS();
}
