// A script component's delayed and repeating calls by method name, on the virtual clock: the wait
// runs on the timer thread against the engine's clock and time scale, the call itself on the main
// thread. Cancel, destroy, shared entries of one method, the repeat floor, and many calls racing
// the timer thread (run this suite under ThreadSanitizer for the registries' locking).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/engine/EngineObject.h"
#include "script_host/bindings/RegistrationHelpers.h"
#include "tests/components/ComponentsFixture.h"
#include "tests/framework/Eventually.h"

namespace componentstest {
namespace {

using engine::Ref;
using engine::SceneObject;
using script::TextValue;

class DelayedCallTest : public ComponentsFixture {
 protected:
  DelayedCallTest() : ComponentsFixture(/*redirected=*/true) {
    timed = Add(SceneObject::Create("timed"), "HotScript.Timed", "t");
    Frame();
  }

  std::string Probe(std::string_view method, const std::vector<script::ScriptValue>& arguments) {
    return CallText("HotScript.RedirectProbe", method, arguments);
  }
  script::ScriptRef Self() { return timed->ILInstance(); }
  std::string Invoke(const char* name, float time) {
    return Probe("Invoke", {Self(), TextValue(name), time});
  }
  size_t Entries() {
    return Vexa::Helper::RegisterCLRMethodRedirectionHelper::Instance().delayedCalls().EntryCount();
  }
  // Lets the timer thread look at the clock as it stands, without moving it.
  static void LetTheTimerLook() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }
  // Frames until `count` frames ran (each 20 ms of the clock).
  std::string Frames(int count) {
    std::string seen;
    for (int i = 0; i < count; ++i)
      seen += Frame();
    return seen;
  }
  // Runs frames until the calls' entries are gone (their calls queued or dropped), then one more;
  // what the frames traced.
  std::string SettleAndFrame() {
    std::string seen;
    EXPECT_TRUE(frameworktest::Eventually([&] {
      seen += Frame();
      return Entries() == 0;
    }));
    return seen + Frame();
  }

  Ref<ComponentAdapter::Adaptor> timed;
};

TEST_F(DelayedCallTest, ACallWaitsItsDelayThenRunsOnTheMainThread) {
  EXPECT_EQ(Invoke("Fire", 0.1f), "True True");
  EXPECT_EQ(Frames(4), "");
  LetTheTimerLook();
  EXPECT_EQ(Entries(), 1u) << "80 ms of 100 have passed";
  Frames(1);
  EXPECT_EQ(SettleAndFrame(), "t Fire");
  EXPECT_EQ(Probe("Pending", {Self(), TextValue("Fire")}), "False False");

  EXPECT_EQ(Invoke("Fire", 0), "False False") << "no delay: queued at once";
  EXPECT_EQ(Frame(), "t Fire");
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(DelayedCallTest, TheTimeScaleStretchesOrHoldsTheWait) {
  engine.SetTimeScale(2);
  Invoke("Fire", 1);
  Frames(23);  // 460 ms: 920 ms of scaled time
  LetTheTimerLook();
  EXPECT_EQ(Entries(), 1u);
  Frames(3);
  EXPECT_EQ(SettleAndFrame(), "t Fire");

  engine.SetTimeScale(0);
  Invoke("Fire", 0.1f);
  Frames(50);
  LetTheTimerLook();
  EXPECT_EQ(Entries(), 1u) << "held at scale 0";
  EXPECT_EQ(Frame(), "");
  engine.SetTimeScale(1);
  EXPECT_EQ(SettleAndFrame(), "t Fire") << "the whole delay has passed at the new scale";
}

TEST_F(DelayedCallTest, CancelledAndDestroyedCallsEndWithoutRunning) {
  Invoke("Fire", 0.1f);
  EXPECT_EQ(Probe("Cancel", {Self(), TextValue("Fire")}), "False False");
  EXPECT_EQ(SettleAndFrame(), "");

  Invoke("Fire", 0.1f);
  Probe("InvokeRepeating", {Self(), TextValue("Tick"), 0.1f, 0.1f});
  EXPECT_EQ(Probe("Cancel", {Self(), TextValue("")}), "False False") << "cancel all";
  EXPECT_EQ(SettleAndFrame(), "");

  Invoke("Fire", 0.1f);
  script::ScriptRef self = Self();
  engine::Destroy(Ref<engine::EngineObject>(timed->gameObject()));
  Frame();
  EXPECT_EQ(Probe("Pending", {self, TextValue("Fire")}), "False False");
  EXPECT_EQ(SettleAndFrame(), "");
  EXPECT_EQ(Frames(6), "");
}

TEST_F(DelayedCallTest, AFinishedCallRemovesOnlyItsOwnEntry) {
  auto other = Add(SceneObject::Create("other"), "HotScript.Timed", "o");
  Invoke("Fire", 0.04f);
  Probe("Invoke", {other->ILInstance(), TextValue("Fire"), 0.3f});
  std::string seen;
  for (int frame = 0; frame < 10 && seen.find("t Fire") == std::string::npos; ++frame) {
    LetTheTimerLook();
    seen += Frame();
  }
  EXPECT_EQ(seen, "t Fire") << "within 200 ms of the clock";
  EXPECT_EQ(Probe("Pending", {other->ILInstance(), TextValue("Fire")}), "True True")
      << "the later call of the same method still waits";
  EXPECT_EQ(SettleAndFrame(), "o Fire");
}

TEST_F(DelayedCallTest, AMethodWithParametersFallsBackOnTheEngineDelayedMessage) {
  EXPECT_EQ(Invoke("Take", 0.05f), "True True");
  Frames(3);
  EXPECT_EQ(Probe("Pending", {Self(), TextValue("Take")}), "False False");
  EXPECT_EQ(Entries(), 0u);
  EXPECT_EQ(Probe("InvokeOnPlainObject", {}), "InvalidCastException");
}

TEST_F(DelayedCallTest, RepeatingCallsTickUntilCancelledAndCannotFloodTheQueue) {
  Probe("InvokeRepeating", {Self(), TextValue("Tick"), 0.0f, 0.0f});
  int ticks = 0;
  for (int frame = 0; frame < 10; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::string seen = Frame();
    for (size_t at = seen.find("Tick"); at != std::string::npos; at = seen.find("Tick", at + 1))
      ++ticks;
  }
  EXPECT_GT(ticks, 0);
  EXPECT_LE(ticks, 30) << "an interval of 0 is raised to 10 ms of the clock";
  EXPECT_EQ(Probe("Cancel", {Self(), TextValue("Tick")}), "False False");
  SettleAndFrame();
  EXPECT_EQ(Frames(5), "");
}

TEST_F(DelayedCallTest, ManyCallsRaceTheTimerThread) {
  for (int round = 0; round < 200; ++round) {
    Invoke(round % 2 ? "Fire" : "Tick", 0.001f * (round % 5));
    if (round % 3 == 0) Probe("Cancel", {Self(), TextValue(round % 2 ? "Fire" : "Tick")});
    if (round % 7 == 0) Frame();
  }
  SettleAndFrame();
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

}  // namespace
}  // namespace componentstest
