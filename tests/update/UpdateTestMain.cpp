// One Mono runtime for the test process, started before the first test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "facade/EmbeddedFacade.h"
#include "platform/script/Runtime.h"

// AddressSanitizer calls this during its own startup, before main runs.
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

namespace {

class RuntimeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    script::RuntimeSettings settings;
    settings.mode = script::ExecutionMode::Interpreter;
    settings.facade = facade::EmbeddedFacade();
    // A fatal failure here keeps the tests from running without a runtime.
    ASSERT_TRUE(script::Runtime::Start(settings));
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Both variables must be set before RUN_ALL_TESTS, whose environment setup starts Mono.
  setenv("MONO_CRASH_NOFILE", "1", 1);
  setenv("MONO_DEBUG", "no-gdb-backtrace", 1);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new RuntimeEnvironment());
  return RUN_ALL_TESTS();
}
