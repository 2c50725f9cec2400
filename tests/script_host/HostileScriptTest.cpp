// Game scripts through the real host (ILManager loading a "hotscriptdll" bundle), in the mode the
// test program runs in: the runtime's everyday library, scripts that try to break the host, and the
// kept limits behaving as the README states them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/script/Runtime.h"
#include "platform/script/ScriptDomain.h"
#include "tests/script_host/HostFixture.h"
#include "ui/widgets/Toast.h"

namespace {

using hosttest::FixtureBytes;
using hosttest::HostileBytes;
using script::InvokeStatus;

constexpr const char* kEveryday = "HotScript.Everyday";
constexpr const char* kHostile = "HotScript.Hostile";
// The script returns the exception as "type: message".
// AMainThreadNativeFromAScriptThreadChangesNothing compares this text in full, the parameterized
// case only as a prefix.
constexpr const char* kMainThreadOnly =
    "InvalidOperationException: Toast.ShowText can only be called from the main thread";
// Just the type and separator are fixed here, and the message that follows is left unchecked.
constexpr const char* kOwnDomain = "CannotUnloadAppDomainException: ";

std::string Utf8(const std::u16string& text) {
  return std::string(text.begin(), text.end());  // the cases' texts are ASCII
}

class HostileScriptTest : public hosttest::HostFixture {
 protected:
  // Each test starts with the hostile scripts loaded. When this assertion fails, GoogleTest skips
  // the test body, so no case runs against a host without scripts.
  void SetUp() override { ASSERT_TRUE(LoadScripts(HostileBytes())); }

  // The call must end Ok even when the script met an exception, because the script catches it and
  // returns it as text. A failed call is recorded and gives an empty string, so the callers'
  // comparisons with non-empty text fail as well.
  std::string Text(const char* type, const char* method) {
    script::InvokeResult result = Call(type, method);
    EXPECT_EQ(result.status, InvokeStatus::Ok) << method;
    const auto* text = std::get_if<std::u16string>(&result.value);
    return text ? Utf8(*text) : std::string();
  }

  // A reload by the host, the way the launcher asks for one.
  bool Reload(const std::string& assembly) {
    // The flag has to be cleared first, since Init on a host that is still `inited` does not begin
    // a new load.
    ResetHost();
    return LoadScripts(assembly);
  }

  // Looks for a part of the message in entries of every log type, so plain log lines count as well
  // as errors.
  bool Logged(const std::string& part) const {
    for (const engine::LogEntry& entry : log.Entries()) {
      if (entry.message.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

struct TextCase {
  const char* type;
  const char* method;
  const char* expected;  // the start of the returned text
};

// GoogleTest finds this by argument-dependent lookup and shows the method name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* out) {
  *out << c.method;
}

class EverydayLibraryTest : public HostileScriptTest,
                            public ::testing::WithParamInterface<TextCase> {};

// The class library's native helper is found in both modes.
TEST_P(EverydayLibraryTest, Works) {
  const TextCase& c = GetParam();
  const std::string seen = Text(c.type, c.method);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  // With "42|awaited 5" expected, a longer text beginning that way passes, while the same words
  // further along give npos and fail.
  EXPECT_EQ(seen.rfind(c.expected, 0), 0u) << seen;
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Library, EverydayLibraryTest,
                         ::testing::Values(TextCase{kEveryday, "Files", "level 7|False"},
                                           TextCase{kEveryday, "Dates", "True|True|True"},
                                           TextCase{kEveryday, "Numbers", "1,234.50|8"},
                                           TextCase{kEveryday, "Randomness", "True|True"},
                                           TextCase{kEveryday, "Tasks", "42|awaited 5"},
                                           TextCase{kEveryday, "ChildDomain", "game child"}));

class HostileCaseTest : public HostileScriptTest, public ::testing::WithParamInterface<TextCase> {};

// Each script sees the exception it can catch and the host goes on.
TEST_P(HostileCaseTest, IsRefusedInTheScript) {
  const TextCase& c = GetParam();
  const std::string seen = Text(c.type, c.method);
  EXPECT_EQ(seen.rfind(c.expected, 0), 0u) << seen;
  // An ordinary call after the hostile one shows that the domain still works. The first 8
  // characters are exactly "1,234.50", and the rest of the result is ignored.
  EXPECT_EQ(Text(kEveryday, "Numbers").substr(0, 8), "1,234.50");
}

// Not every row expects an exception: "no exception" and "handled" are results of scripts that got
// through.
INSTANTIATE_TEST_SUITE_P(
    Scripts, HostileCaseTest,
    ::testing::Values(
        TextCase{kHostile, "ToastFromThread", kMainThreadOnly},
        TextCase{kHostile, "QueueAndLogFromThread", "no exception"},
        TextCase{kHostile, "UnloadOwnDomain", kOwnDomain},
        TextCase{kHostile, "UnloadOwnDomainFromThread", kOwnDomain},
        TextCase{kHostile, "HugeAllocation", "handled"},
        TextCase{kHostile, "NullAndHugeStrings", "|4194304"},
        TextCase{kHostile, "ReflectionWithWrongArguments",
                 "TargetParameterCountException: Number of parameters specified does not match "
                 "the expected number.|ArgumentException: "},
        TextCase{kHostile, "BadTypeInitializer", "TypeInitializationException"}));

TEST_F(HostileScriptTest, AMainThreadNativeFromAScriptThreadChangesNothing) {
  ASSERT_EQ(Text(kHostile, "ToastFromThread"), kMainThreadOnly);
  // Two frames give a toast that had been queued by mistake the time to be built before its
  // absence is checked.
  engine.RunFrames(2);
  EXPECT_FALSE(SingletonComponent<Toast>::IsBuild());
}

TEST_F(HostileScriptTest, AnyThreadNativesWorkFromAScriptThread) {
  ASSERT_EQ(Text(kHostile, "QueueAndLogFromThread"), "no exception");
  // The callback queued from the script thread runs on the main thread within a frame. Without
  // this frame Queued would not yet count it.
  engine.RunFrames(1);
  EXPECT_EQ(std::get<int32_t>(Call(kHostile, "Queued").value), 1);
  EXPECT_TRUE(Logged("Hostile: log from a thread"));
}

TEST_F(HostileScriptTest, UnloadingItsOwnDomainIsRefusedAndTheHostStillReloads) {
  ASSERT_EQ(Text(kHostile, "UnloadOwnDomainFromThread").rfind(kOwnDomain, 0), 0u);
  ASSERT_EQ(Text(kHostile, "UnloadOwnDomain").rfind(kOwnDomain, 0), 0u);
  ASSERT_TRUE(Text(kHostile, "QueueAndLogFromThread") == "no exception");
  engine.RunFrames(1);
  EXPECT_EQ(std::get<int32_t>(Call(kHostile, "Queued").value), 1);  // queued callbacks still run
  ASSERT_TRUE(Reload(FixtureBytes()));
  EXPECT_EQ(CallText("HotScript.Program", "GetVersion"), u"fixture 1");
}

TEST_F(HostileScriptTest, AnImageDeclaringAnInternalCallIsRefusedNamingTheMember) {
  // Reload still returns true, because the host runs its callback even when the image was refused.
  // The refusal shows in the log and in the NotFound status below.
  ASSERT_TRUE(Reload(hosttest::AssemblyBytes(HOST_TEST_DECLARES_ICALL_DLL)));
  EXPECT_TRUE(Logged("Engine.Debug::Log"));
  EXPECT_TRUE(Logged("加载热更HotFix失败"));
  EXPECT_EQ(Call("HotScript.Program", "Peek").status, InvokeStatus::NotFound);
}

TEST_F(HostileScriptTest, AThreadStuckInFinallyDoesNotHangTheReload) {
  ASSERT_TRUE(Call(kHostile, "StartStubbornThread").Ok());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(Reload(FixtureBytes()));
  // Await checks its deadline only between frames, so it would not cut short a disposal that
  // blocks inside one. Measuring the whole reload catches that delay.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
  EXPECT_TRUE(Logged("stubborn finally"));
  EXPECT_EQ(CallText("HotScript.Program", "GetVersion"), u"fixture 1");
}

TEST_F(HostileScriptTest, ThreadsCallingNativesAcrossReloadsAreStopped) {
  for (int i = 0; i < 3; ++i) {
    // Every round starts a thread in the current domain, lets it run across two frames and then
    // reloads the same assembly, so three domains in turn are disposed while a thread of theirs is
    // busy.
    ASSERT_TRUE(Call(kHostile, "StartBusyThread").Ok());
    engine.RunFrames(2);
    ASSERT_TRUE(Reload(HostileBytes()));
  }
  EXPECT_EQ(Text(kEveryday, "Numbers").substr(0, 8), "1,234.50");
}

// Kept limits, each in a child process.
class KeptLimitTest : public HostileScriptTest {
 protected:
  // The threadsafe style starts the test program anew for the child, which runs this test again
  // from its set-up, instead of forking a process whose other threads would be missing in the
  // child.
  KeptLimitTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// True for an end by signal and for any exit code but 0. The callers put _Exit(0) after the script
// call, so a call that returns gives false here and fails the test.
bool EndedAbnormally(int status) {
  return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(KeptLimitTest, AnUncaughtExceptionOnAScriptThreadEndsTheProcess) {
  EXPECT_EXIT(Call(kHostile, "ThrowOnThread"); std::_Exit(0), EndedAbnormally, "");
}

TEST_F(KeptLimitTest, EnvironmentExitExits) {
  EXPECT_EXIT(Call(kHostile, "Exit"), ::testing::ExitedWithCode(3), "");
}

TEST_F(KeptLimitTest, AnEndlessLoopOnTheMainThreadHangsTheFrame) {
  auto loop = [&] {
    // The main thread will be stuck in the script, so a second thread has to end the child. Code
    // 42 means the loop was still running, while the _Exit(0) below would show that the call had
    // returned.
    std::thread([] {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      std::_Exit(42);  // still inside the call a second later
    }).detach();
    Call(kHostile, "LoopForever");
    std::_Exit(0);
  };
  EXPECT_EXIT(loop(), ::testing::ExitedWithCode(42), "");
}

TEST_F(KeptLimitTest, UnboundedRecursionEndsTheProcessInTheInterpreter) {
  // Outside the interpreter the recursion comes back as a thrown exception and the process lives
  // on, so that mode is checked here without a child.
  if (script::Runtime::Mode() != script::ExecutionMode::Interpreter) {
    EXPECT_EQ(Call(kHostile, "Recurse", {int32_t{0}}).status, InvokeStatus::Threw);
    return;
  }
  EXPECT_EXIT(Call(kHostile, "Recurse", {int32_t{0}}); std::_Exit(0), EndedAbnormally, "");
}

TEST_F(KeptLimitTest, PlatformInvokeReachesTheProcess) {
  script::InvokeResult result = Call(kHostile, "PlatformInvoke");
  ASSERT_TRUE(result.Ok());
  // Equal process ids show that the script's native call ran inside this very process.
  EXPECT_EQ(std::get<int32_t>(result.value), getpid());
}

}  // namespace
