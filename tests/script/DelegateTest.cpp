// Script callbacks handed to native code: registered shapes, the argument-less callback, converters
// for named callback types, and calls from other threads.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/script/DelegateRegistry.h"
#include "tests/script/FixtureNatives.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

using script::DelegateShape;
using script::InvokeStatus;
using script::ScriptCallback;

// Tests here share the callback slot in FixtureNatives.cpp, which is global and outlives a single
// test. It is emptied on both sides of each test, so a count or callback from an earlier one
// cannot leak in.
class DelegateTest : public script_test::ScriptDomainTest {
 protected:
  void SetUp() override {
    ScriptDomainTest::SetUp();
    fixture::ClearKept();
  }
  void TearDown() override {
    // Comes before the base teardown, so the global slot no longer holds a callback of this test's
    // domain when that runs.
    fixture::ClearKept();
    ScriptDomainTest::TearDown();
  }
  // Runs a script method that tries to pass a callback to fixture::Keep. The status tells whether
  // the handover worked; after Ok the callback is read back with fixture::Kept().
  script::InvokeResult Hand(const char* method) {
    return domain_->Invoke("ScriptTests.Calls", method);
  }
  // Reads the total that the script callbacks add to. std::get throws if the call gave no int32_t,
  // so a failed call cannot pass for a zero.
  int32_t Sum() { return std::get<int32_t>(domain_->Invoke("ScriptTests.Calls", "Sum").value); }
  script::DelegateRegistry& Delegates() { return domain_->Delegates(); }
};

TEST_F(DelegateTest, ArgumentlessCallbackNeedsNoRegistration) {
  ASSERT_EQ(Hand("HandAction").status, InvokeStatus::Ok);
  const ScriptCallback callback = fixture::Kept();
  ASSERT_TRUE(callback);
  EXPECT_TRUE(callback.Shape().IsArgumentless());
  EXPECT_EQ(callback.Invoke().status, InvokeStatus::Ok);
  EXPECT_EQ(Sum(), 1);
}

TEST_F(DelegateTest, ArgumentlessCallbackStandsForAPlainCallable) {
  ASSERT_EQ(Hand("HandAction").status, InvokeStatus::Ok);
  // The conversion to std::function<void()> drops the InvokeResult, so the sum of 2 is the only
  // evidence that both calls ran.
  const std::function<void()> action = fixture::Kept();
  action();
  action();
  EXPECT_EQ(Sum(), 2);
}

TEST_F(DelegateTest, UnregisteredShapeFailsInThatScriptCall) {
  EXPECT_EQ(Hand("HandInt").status, InvokeStatus::Threw);
  EXPECT_TRUE(log_.Contains("callback shape System.Void(System.Int32) is not registered"));
  // The shape is checked while the argument is converted, before Keep is entered, so the count
  // stays 0.
  EXPECT_EQ(fixture::KeptCount(), 0) << "native code never got it";
  Delegates().RegisterMethodShape({"System.Int32", "System.Int64"});  // the wrong order
  // The script returns the message as its result, so the whole text can be compared. It names the
  // shape that was needed, (Int64, Int32), since parameter order is part of a shape.
  auto message = Hand("CatchHandPair");
  EXPECT_EQ(std::get<std::u16string>(message.value),
            u"callback shape System.Void(System.Int64,System.Int32) is not registered in this "
            u"script domain");
}

TEST_F(DelegateTest, RegisteredShapesCrossAndRepeatsAreAccepted) {
  Delegates().RegisterMethodShape({"System.Int32"});
  // Registering the same shape again must be harmless.
  Delegates().RegisterMethodShape({"System.Int32"});
  Delegates().RegisterFunctionShape({"System.String"}, "System.Boolean");
  EXPECT_TRUE(Delegates().HasShape(DelegateShape::Method({"System.Int32"})));
  // A method shape and a function shape with equal parameters are different shapes; only the void
  // one was registered.
  EXPECT_FALSE(Delegates().HasShape(DelegateShape::Function({"System.Int32"}, "System.Int32")));

  ASSERT_EQ(Hand("HandInt").status, InvokeStatus::Ok);
  EXPECT_EQ(fixture::Kept().Invoke({int32_t{5}}).status, InvokeStatus::Ok);
  EXPECT_EQ(Sum(), 5);

  ASSERT_EQ(Hand("HandPredicate").status, InvokeStatus::Ok);
  const ScriptCallback predicate = fixture::Kept();
  EXPECT_EQ(predicate.Shape().ToString(), "System.Boolean(System.String)");
  // The two inputs must give opposite answers, so a lost argument or a fixed result would fail one
  // of the two checks.
  EXPECT_EQ(std::get<bool>(predicate.Invoke({script::TextValue("long")}).value), true);
  EXPECT_EQ(std::get<bool>(predicate.Invoke({script::TextValue("no")}).value), false);
}

TEST_F(DelegateTest, ScriptInstanceWildcardMatchesScriptTypesOnly) {
  Delegates().RegisterMethodShape({DelegateShape::kScriptInstance});
  auto shapeOf = [](std::vector<std::string> parameters) {
    return DelegateShape::Method(std::move(parameters));
  };
  EXPECT_FALSE(Delegates().HasShape(shapeOf({"System.Int32"})));
  EXPECT_EQ(Hand("HandInt").status, InvokeStatus::Threw) << "System.Int32 is no script type";
  ASSERT_EQ(Hand("HandPlayer").status, InvokeStatus::Ok);
  const ScriptCallback callback = fixture::Kept();
  EXPECT_EQ(callback.Shape().ToString(), "System.Void(HotScript.Player)");
  // The wildcard lets the callback across, but its shape keeps the concrete type, so it is invoked
  // with a real Player instance.
  const script::ScriptRef player = domain_->GetType("HotScript.Player").New();
  EXPECT_EQ(callback.Invoke({player}).status, InvokeStatus::Ok);
  EXPECT_EQ(Sum(), 10);
}

TEST_F(DelegateTest, NamedCallbackTypeNeedsAConverter) {
  // The wrapped shape is registered first, so the refusal below can only come from the missing
  // converter.
  Delegates().RegisterFunctionShape({"System.Int32", "System.String"}, "System.Boolean");
  EXPECT_EQ(Hand("HandFilter").status, InvokeStatus::Threw);
  EXPECT_TRUE(log_.Contains("no delegate converter is registered for Fixture.Filter"));

  int firstUses = 0;
  int secondUses = 0;
  // Both converters return the callback unchanged and differ only in their counters, which tell
  // which one ran.
  Delegates().RegisterConverter("Fixture.Filter", [&](const ScriptCallback& plain) {
    ++firstUses;
    return plain;
  });
  Delegates().RegisterConverter("Fixture.Filter", [&](const ScriptCallback& plain) {
    ++secondUses;
    return plain;
  });
  EXPECT_TRUE(Delegates().HasConverter("Fixture.Filter"));
  ASSERT_EQ(Hand("HandFilter").status, InvokeStatus::Ok);
  EXPECT_EQ(firstUses, 0) << "a later converter replaces an earlier one";
  EXPECT_EQ(secondUses, 1);
  const ScriptCallback filter = fixture::Kept();
  EXPECT_EQ(std::get<bool>(filter.Invoke({int32_t{1}, script::TextValue("ok")}).value), true);
  EXPECT_EQ(std::get<bool>(filter.Invoke({int32_t{0}, script::TextValue("ok")}).value), false);
}

TEST_F(DelegateTest, ConverterNeedsTheWrappedShapeToo) {
  // The reverse of the test above: the converter exists but the plain shape it wraps does not, and
  // that alone must stop the handover.
  Delegates().RegisterConverter("Fixture.Filter",
                                [](const ScriptCallback& plain) { return plain; });
  EXPECT_EQ(Hand("HandFilter").status, InvokeStatus::Threw);
  EXPECT_TRUE(log_.Contains("System.Boolean(System.Int32,System.String) is not registered"));
}

TEST_F(DelegateTest, CallbackInvokedFromOtherThreads) {
  Delegates().RegisterMethodShape({"System.Int32"});
  ASSERT_EQ(Hand("HandInt").status, InvokeStatus::Ok);
  const ScriptCallback callback = fixture::Kept();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The threads share one callback by reference; this is sound because they are joined before it
    // goes out of scope.
    threads.emplace_back([&callback] {
      for (int i = 0; i < 250; ++i)
        callback.Invoke({int32_t{1}});
    });
  }
  for (auto& thread : threads)
    thread.join();
  // The script's += is not atomic; each call ran, but concurrent ones may overwrite each other.
  EXPECT_GT(Sum(), 0);
  // 4 threads * 250 calls * 1 = 1000 is the ceiling: lost updates can only lower the sum.
  EXPECT_LE(Sum(), 1000);
  EXPECT_TRUE(Problems().empty());
  // The loops above ignore their results, so one more call from a fresh thread checks the status
  // itself.
  std::thread([&callback] {
    EXPECT_EQ(callback.Invoke({int32_t{7}}).status, InvokeStatus::Ok);
  }).join();
}

TEST_F(DelegateTest, CallbackExceptionIsLoggedOnTheCallingThread) {
  Delegates().RegisterMethodShape({"System.Int32"});
  ASSERT_EQ(Hand("HandThrowingInt").status, InvokeStatus::Ok);
  const ScriptCallback callback = fixture::Kept();
  script::InvokeResult result;
  // join() orders the thread's write to result before the reads below.
  std::thread([&] { result = callback.Invoke({int32_t{3}}); }).join();
  EXPECT_EQ(result.status, InvokeStatus::Threw);
  EXPECT_TRUE(log_.Contains("InvalidOperationException: callback got 3"));
}

TEST_F(DelegateTest, CallbackWithWrongArgumentsIsRefused) {
  Delegates().RegisterMethodShape({"System.Int32"});
  ASSERT_EQ(Hand("HandInt").status, InvokeStatus::Ok);
  // Too few arguments and an argument of the wrong type are both turned away before the script
  // body runs, which is why the sum is still 0.
  EXPECT_EQ(fixture::Kept().Invoke({}).status, InvokeStatus::BadArguments);
  EXPECT_EQ(fixture::Kept().Invoke({script::TextValue("x")}).status, InvokeStatus::BadArguments);
  EXPECT_EQ(Sum(), 0);
}

}  // namespace
