// The delayed-call registries without scripts: calls of one method raced between the main thread
// (invoke, cancel, pending tests, frames) and the timer thread (waits, removals), so that a
// ThreadSanitizer build checks their locking, and a destroyed carrier's call ending at once.
#include <gtest/gtest.h>

#include "framework/Loom.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"
#include "script_host/bindings/DelayedCalls.h"
#include "tests/framework/Eventually.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Ref;

class DelayedCallsTest : public testsupport::EngineFixture {
 protected:
  DelayedCallsTest() {
    Vexa::Core::Loom::Init();
    engine.RunFrame();
  }

  Ref<engine::EngineObject> Carrier() {
    return Ref<engine::EngineObject>(
        engine::SceneObject::Create("carrier")->AddComponent<engine::Behaviour>());
  }
  // Frames until every call has ended.
  bool Settle() {
    return frameworktest::Eventually([&] {
      engine.RunFrame();
      return calls.EntryCount() == 0;
    });
  }

  // No script domain: every call is of the same (empty) method, so all share one entry.
  script::ScriptRef instance;
  script::ScriptMethod method;
  Vexa::Helper::DelayedCalls calls;
};

TEST_F(DelayedCallsTest, CallsOfOneMethodRaceTheTimerThread) {
  Ref<engine::EngineObject> carrier = Carrier();
  for (int round = 0; round < 400; ++round) {
    if (round % 4 == 0) {
      calls.InvokeRepeating(instance, method, 0.001f * (round % 3), 0, carrier);
    } else {
      calls.Invoke(instance, method, 0.001f * (round % 5), carrier);
    }
    if (round % 3 == 0) calls.Cancel(method);
    calls.IsPending(method);
    if (round % 7 == 0) engine.RunFrame();
  }
  calls.Cancel(method);
  EXPECT_TRUE(Settle());
  EXPECT_FALSE(calls.IsPending(method));
}

TEST_F(DelayedCallsTest, ADestroyedCarrierEndsItsCall) {
  Ref<engine::EngineObject> carrier = Carrier();
  calls.Invoke(instance, method, 10, carrier);
  EXPECT_TRUE(calls.IsPending(method));
  engine::Destroy(
      Ref<engine::EngineObject>(engine::RefCast<engine::Component>(carrier)->gameObject()));
  engine.RunFrame();
  EXPECT_FALSE(calls.IsPending(method));
  EXPECT_TRUE(Settle());
}

}  // namespace
