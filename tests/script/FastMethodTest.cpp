// FastMethod through the real runtime, in the mode the test process runs (interpreter or JIT):
// signatures, exceptions that must stop at the call, stack traces and collections during calls,
// and domains that go away.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <mono/metadata/mono-gc.h>

#include "platform/script/DomainScope.h"
#include "platform/script/FastMethod.h"
#include "platform/script/ThreadAttachment.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

// Binds methods of ScriptTests.FastCalls and calls them through FastMethod. The class keeps a
// counter that some of the methods change, and reading it afterwards proves that a call without a
// result did run.
class FastMethodTest : public script_test::ScriptDomainTest {
 protected:
  script::ScriptMethod Method(const char* name, int parameterCount) const {
    return domain_->GetType("ScriptTests.FastCalls").Method(name, parameterCount);
  }
  // Goes through the ordinary Invoke, so effects of the fast path are checked by a separate route.
  int32_t Calls() const {
    return std::get<int32_t>(domain_->Invoke("ScriptTests.FastCalls", "Calls").value);
  }
};

TEST_F(FastMethodTest, ArgumentsAndResultsOfEachSignature) {
  script::FastMethod<void()> count(Method("Count", 0));
  script::FastMethod<bool(bool)> negated(Method("Not", 1));
  script::FastMethod<int64_t(int64_t)> shift(Method("Shift", 1));
  script::FastMethod<float(float)> half(Method("Half", 1));
  script::FastMethod<double(double, double)> sum(Method("Sum", 2));
  script::FastMethod<double(int64_t, float, double, bool)> mix(Method("Mix", 4));
  script::FastMethod<void(int32_t, int32_t, int32_t, int32_t)> digits(Method("Digits", 4));
  // A FastMethod that could not be bound tests false, so a wrong signature or name stops the test
  // before the calls.
  ASSERT_TRUE(count && negated && shift && half && sum && mix && digits);
  {
    // One scope serves many calls, and each call takes it as proof that the thread is inside the
    // domain.
    script::DomainScope scope(*domain_);
    for (int i = 0; i < 3; ++i)
      count(scope);
    EXPECT_FALSE(negated(scope, true));
    EXPECT_TRUE(negated(scope, false));
    // 3 << 33 is 25769803776, beyond 32 bits, so a truncated argument or result would fail.
    EXPECT_EQ(shift(scope, 3), int64_t{3} << 33);
    EXPECT_EQ(half(scope, 5.0f), 2.5f);
    EXPECT_EQ(sum(scope, 0.25, 1.5), 1.75);
    // 10 + 0.5 + 0.25 = 10.75, negated when the flag is true. These fractions are exact in binary,
    // so plain equality is enough.
    EXPECT_EQ(mix(scope, 10, 0.5f, 0.25, false), 10.75);
    EXPECT_EQ(mix(scope, 10, 0.5f, 0.25, true), -10.75);
  }
  EXPECT_EQ(Calls(), 3);
  {
    script::DomainScope scope(*domain_);
    // Each argument takes its own decimal place, giving 4321; swapped arguments would give another
    // number. The result also replaces the 3 left by Count.
    digits(scope, 4, 3, 2, 1);
  }
  EXPECT_EQ(Calls(), 4321);
  EXPECT_TRUE(Problems().empty());
}

TEST_F(FastMethodTest, ExceptionsStopAtTheCallAndAreLogged) {
  script::FastMethod<int32_t(int32_t)> fail(Method("Fail", 1));
  script::FastMethod<int32_t(int32_t)> unwinds(Method("Unwinds", 1));
  script::FastMethod<int32_t(bool)> length(Method("Length", 1));
  script::FastMethod<void()> abort(Method("AbortSelf", 0));
  script::FastMethod<void()> count(Method("Count", 0));
  ASSERT_TRUE(fail && unwinds && length && abort && count);
  struct Case {
    // Wraps methods of different signatures in one type for the table; the void one returns 0 to
    // match the default result that the others give.
    std::function<int32_t(const script::DomainScope&)> call;
    const char* logged;
  };
  const Case cases[] = {
      {[&](auto& scope) { return fail(scope, -7); }, "InvalidOperationException: negative -7"},
      {[&](auto& scope) { return unwinds(scope, -2); }, "InvalidOperationException: negative -2"},
      {[&](auto& scope) { return length(scope, true); }, "NullReferenceException"},
      {[&](auto& scope) {
         abort(scope);
         return 0;
       },
       "ThreadAbortException"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so exactly one entry must come from that one exception.
    engine::LogCapture log;
    {
      script::DomainScope scope(*domain_);
      EXPECT_EQ(c.call(scope), 0) << c.logged << ": the default result";
      // A normal call in the same scope shows that the thread can still run script code after the
      // exception. It adds 1 to the counter.
      count(scope);
    }
    ASSERT_EQ(log.Entries().size(), 1u) << c.logged;
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Exception);
    EXPECT_NE(log.Entries()[0].message.find(c.logged), std::string::npos)
        << log.Entries()[0].message;
    EXPECT_NE(log.Entries()[0].message.find("ScriptTests.FastCalls"), std::string::npos)
        << "the script frame is in the trace: " << log.Entries()[0].message;
  }
  script::DomainScope scope(*domain_);
  EXPECT_EQ(fail(scope, 5), 5);
  EXPECT_EQ(length(scope, false), 4);
  // The four Count calls, one per case, account for 4 of the 14; the other 10 are left to the
  // finally block in Unwinds.
  EXPECT_EQ(Calls(), 14) << "the finally block ran on the way out, and the thread went on after "
                            "each exception, an abort too";
}

TEST_F(FastMethodTest, StackTraceDuringTheCallShowsTheScriptFrames) {
  script::FastMethod<int32_t(int32_t)> nested(Method("Nested", 1));
  ASSERT_TRUE(nested);
  {
    script::DomainScope scope(*domain_);
    EXPECT_EQ(nested(scope, 2), 2);
  }
  // The script saved this trace while Nested was running; only the saved text is fetched here,
  // after the call has ended.
  const std::u16string trace =
      std::get<std::u16string>(domain_->Invoke("ScriptTests.FastCalls", "Trace").value);
  EXPECT_NE(trace.find(u"ScriptTests.FastCalls:TraceHere ()"), std::u16string::npos);
  size_t frames = 0;
  // Searching again from at + 1 steps past the current hit, so each frame is counted once. An
  // argument of 2 must leave three Nested frames.
  for (size_t at = trace.find(u"ScriptTests.FastCalls:Nested (int)"); at != std::u16string::npos;
       at = trace.find(u"ScriptTests.FastCalls:Nested (int)", at + 1)) {
    ++frames;
  }
  EXPECT_EQ(frames, 3u) << std::string(trace.begin(), trace.end());
}

TEST_F(FastMethodTest, CallsFromSeveralThreadsWhileAnotherThreadCollects) {
#if defined(__SANITIZE_THREAD__)
  // Seen: about one run in twenty hangs inside Mono's stop-the-world there, the collector waiting
  // for a thread to stop while attached threads end around it.
  GTEST_SKIP() << "collections racing ending threads hang Mono under ThreadSanitizer";
#endif
  script::FastMethod<int32_t(int32_t)> churn(Method("Churn", 1));
  ASSERT_TRUE(churn);
  std::atomic<bool> stop{false};
  std::atomic<int> collections{0};
  std::thread collector([&] {
    script::ThreadAttachment::Ensure();
    while (!stop) {
      mono_gc_collect(collections % 4 == 0 ? mono_gc_max_generation() : 0);
      ++collections;
    }
  });
  std::atomic<int> wrong{0};
  std::atomic<int> calls{0};
  auto callUntilCollected = [&] {
    script::DomainScope scope(*domain_);
    ASSERT_TRUE(scope);
    for (int own = 0; own < 500 || collections < 100; ++own) {
      if (churn(scope, own) != 496) ++wrong;
      ++calls;
    }
  };
  {
    script::DomainScope scope(*domain_);
    EXPECT_EQ(churn(scope, 1), 496) << "the main thread's first call opens the domain to workers";
  }
  std::vector<std::thread> workers;
  for (int i = 0; i < 3; ++i) {
    workers.emplace_back([&] {
      script::ThreadAttachment::Ensure();
      callUntilCollected();
    });
  }
  callUntilCollected();
  for (std::thread& worker : workers)
    worker.join();
  stop = true;
  collector.join();
  EXPECT_EQ(wrong, 0) << "of " << calls << " calls during " << collections << " collections";
  EXPECT_TRUE(Problems().empty());
}

TEST_F(FastMethodTest, DomainsThatGoAwayAreNeverCalled) {
  for (int cycle = 0; cycle < 10; ++cycle) {
    auto other = script_test::LoadedDomain();
    const auto type = other->GetType("ScriptTests.FastCalls");
    script::FastMethod<int32_t(int32_t)> fail(type.Method("Fail", 1));
    ASSERT_TRUE(fail);
    {
      engine::LogCapture log;
      script::DomainScope scope(*other);
      EXPECT_EQ(fail(scope, cycle), cycle);
      // Fail throws for negative input, so it gives the default 0, while a cycle number from 0 to
      // 9 comes back unchanged.
      EXPECT_EQ(fail(scope, -1), 0);
      EXPECT_TRUE(log.Contains("negative -1"));
    }
    other->Dispose();
    engine::LogCapture log;
    // The ScriptDomain object is still held by other, so it can be referred to after disposal; the
    // scope on it just tests false.
    script::DomainScope disposed(*other);
    EXPECT_FALSE(disposed);
    EXPECT_EQ(fail(disposed, 3), 0);
    script::DomainScope live(*domain_);
    // This scope is valid but belongs to a different domain than the method, so the call must be
    // refused just like the one above. Each refusal logs one line, which makes 2.
    EXPECT_EQ(fail(live, 3), 0) << "another domain's scope";
    EXPECT_EQ(log.Count("called outside a scope of its domain"), 2u);
  }
  script::FastMethod<void()> count(Method("Count", 0));
  {
    script::DomainScope scope(*domain_);
    count(scope);
  }
  EXPECT_EQ(Calls(), 1);
}

TEST_F(FastMethodTest, TheLayersOwnTypesStayOutOfTheScriptTypes) {
  // A fast method is bound first, so whatever the layer needs for it is already in place when the
  // types are listed.
  script::FastMethod<int32_t(int32_t)> fail(Method("Fail", 1));
  ASSERT_TRUE(fail);
  for (const script::ScriptType& type : domain_->LoadedTypes())
    EXPECT_NE(type.Namespace(), "FastPath") << type.FullName();
}

}  // namespace
