// The runtime started on a thread of its own: the starting thread stays the main thread and takes
// the runtime over when it first waits for it; a failed start is reported to both. One start per
// process: the failing one runs in a child process.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "facade/EmbeddedFacade.h"
#include "platform/script/Runtime.h"
#include "platform/script/ScriptDomain.h"
#include "tests/script/ScriptTestSupport.h"
#include "tests/storage/TempFolder.h"

// Mono's frames have no frame pointers; the slow unwinder walks through them, so that the Mono
// suppressions of scripts/lsan.supp match its allocations (sanitizer builds only read this).
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

namespace {

using script::InvokeStatus;
using script::Runtime;

script::RuntimeSettings Settings() {
  script::RuntimeSettings settings;
  settings.facade = facade::EmbeddedFacade();
  return settings;
}

bool AwaitOnAnotherThread() {
  bool started = true;
  std::thread([&] { started = Runtime::AwaitStart(); }).join();
  return started;
}

TEST(BackgroundStart, TheStartingThreadTakesTheRuntimeOverAsMainThread) {
  std::atomic<bool> failed{false};
  Runtime::StartInBackground(Settings(), [&failed] { failed = true; });
  EXPECT_FALSE(Runtime::IsStarted()) << "started only once the main thread took it over";
  EXPECT_FALSE(AwaitOnAnotherThread()) << "only the main thread takes the runtime over";

  ASSERT_TRUE(Runtime::AwaitStart());
  EXPECT_TRUE(Runtime::AwaitStart());
  EXPECT_FALSE(failed);
  EXPECT_TRUE(Runtime::IsMainThread());
  bool worker_is_main = true;
  std::thread([&] { worker_is_main = Runtime::IsMainThread(); }).join();
  EXPECT_FALSE(worker_is_main);

  // Domains, the internal calls registered during the start, and workers after the first call.
  auto domain = script_test::LoadedDomain();
  ASSERT_TRUE(domain);
  script::InvokeResult sum = domain->Invoke("ScriptTests.Calls", "CallAdd", {2, 3});
  ASSERT_EQ(sum.status, InvokeStatus::Ok);
  EXPECT_EQ(std::get<int32_t>(sum.value), 5);
  script::InvokeResult worked;
  std::thread([&] { worked = domain->Invoke("HotScript.Program", "Work", {int32_t{2}}); }).join();
  ASSERT_EQ(worked.status, InvokeStatus::Ok);
  EXPECT_EQ(std::get<int32_t>(worked.value), 4);
  domain->Dispose();
  EXPECT_TRUE(AwaitOnAnotherThread()) << "other threads see the started runtime";
}

// Exits 0 when the failure reached the caller's callback and the main thread.
void StartWithoutCorlib() {
  testing_support::TempFolder empty_root;
  script::RuntimeSettings settings = Settings();
  settings.mode = script::ExecutionMode::Interpreter;
  settings.assemblyRoot = empty_root.path();
  std::atomic<bool> failed{false};
  Runtime::StartInBackground(settings, [&failed] { failed = true; });
  bool started = Runtime::AwaitStart();
  std::exit(!started && failed && !Runtime::IsStarted() ? 0 : 1);
}

TEST(BackgroundStart, AFailedStartReachesTheCallbackAndTheMainThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(StartWithoutCorlib(), testing::ExitedWithCode(0), "");
}

}  // namespace
