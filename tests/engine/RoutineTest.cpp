/*
 * Checks how routines started on a behaviour begin, wait, fail and stop. The coroutines at the top
 * report through pointers to a test's local variables, which must therefore outlive them. A test
 * starts one on `owner`, runs a number of frames and compares the step count, the resume time or
 * the log. The first step runs inside StartRoutine, so it counts before any frame has run.
 */
#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Behaviour;
using engine::Routine;
using engine::SceneObject;

class RoutineTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    engine::Application::SetTargetFrameRate(10);  // 0.1 s per frame
    owner = SceneObject::Create("owner")->AddComponent<Behaviour>();
  }
  engine::Ref<Behaviour> owner;
};

// Counts before it waits, so n frames after the start the total is n + 1.
Routine CountFrames(int* steps) {
  for (;;) {
    ++*steps;
    co_await engine::NextFrame{};
  }
}

Routine WaitThenNote(float seconds, std::vector<double>* resumed) {
  co_await engine::WaitForSeconds{seconds};
  resumed->push_back(engine::Time::timeAsDouble());
}

// The lambda keeps the pointer, not the value, so a change made after the start is seen.
Routine WaitForFlag(const bool* flag, int* resumed_at_frame) {
  co_await engine::WaitUntil{[flag] { return *flag; }};
  *resumed_at_frame = static_cast<int>(engine::Time::frameCount());
}

// Waits a frame first, so that the error comes up while the engine runs a frame and not inside
// StartRoutine.
Routine FailAfterOneFrame() {
  co_await engine::NextFrame{};
  throw std::runtime_error("routine failed on purpose");
}

// Stopping doesn't cut off the step in progress: the code runs on to the next co_await and is not
// resumed after it. The second increment would show a stop that failed.
Routine StopSelf(Behaviour* self, int* steps) {
  ++*steps;
  self->StopRoutine("self");
  co_await engine::NextFrame{};
  ++*steps;
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndThenOncePerFrame) {
  int steps = 0;
  owner->StartRoutine("count", CountFrames(&steps));
  EXPECT_EQ(steps, 1);
  engine.RunFrames(3);
  EXPECT_EQ(steps, 4);
  EXPECT_TRUE(owner->IsRoutineRunning("count"));
}

TEST_F(RoutineTest, StopByNameStopsEveryRoutineOfThatNameOnly) {
  int first = 0, second = 0, other = 0;
  owner->StartRoutine("dots", CountFrames(&first));
  owner->StartRoutine("dots", CountFrames(&second));
  owner->StartRoutine("other", CountFrames(&other));
  owner->StopRoutine("dots");
  engine.RunFrames(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // One step at the start and two in the frames, while the stopped ones stay at 1.
  EXPECT_EQ(other, 3);
  EXPECT_FALSE(owner->IsRoutineRunning("dots"));
}

TEST_F(RoutineTest, WaitForSecondsResumesInFirstFrameAtOrAfterDueTime) {
  std::vector<double> resumed;
  // Started at time 0 and due at 0.25, which lies between the frames at 0.2 and 0.3, so the later
  // one resumes it.
  owner->StartRoutine(WaitThenNote(0.25f, &resumed));
  engine.RunFrames(10);
  ASSERT_EQ(resumed.size(), 1u);
  EXPECT_NEAR(resumed[0], 0.3, 1e-9);  // frames at 0.0, 0.1, 0.2, 0.3
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerLaterFrame) {
  bool flag = true;  // already true: still resumes only in the next frame
  int resumed_at = -1;
  // Moves the frame count to 1 before the start, so the next frame, in which the routine resumes,
  // is the one numbered 1.
  engine.RunFrame();
  owner->StartRoutine(WaitForFlag(&flag, &resumed_at));
  EXPECT_EQ(resumed_at, -1);
  engine.RunFrame();
  EXPECT_EQ(resumed_at, 1);
}

TEST_F(RoutineTest, ErrorInStepIsLoggedAndEndsTheRoutine) {
  auto handle = owner->StartRoutine("failing", FailAfterOneFrame());
  engine.RunFrames(3);
  // One entry after three frames: a routine that threw is not resumed again.
  EXPECT_EQ(log.Count("routine failed on purpose"), 1u);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, RoutineCanStopItself) {
  int steps = 0;
  owner->StartRoutine("self", StopSelf(owner.get(), &steps));
  engine.RunFrames(2);
  EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
  int steps = 0;
  owner->StartRoutine("count", CountFrames(&steps));
  owner->gameObject()->SetActive(false);
  engine.RunFrames(2);
  EXPECT_EQ(steps, 1);

  // Activation doesn't bring the stopped routine back, so the test starts a new one; an old one
  // still running would push the final count above 3.
  owner->gameObject()->SetActive(true);
  owner->StartRoutine("count", CountFrames(&steps));
  engine::Destroy(owner->gameObject());
  engine.RunFrames(2);
  EXPECT_EQ(steps, 3);  // its start step and one frame; destroyed at the end of that frame
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  int steps = 0;
  owner->gameObject()->SetActive(false);
  auto handle = owner->StartRoutine("count", CountFrames(&steps));
  // Not even the first step runs, unlike on an active object.
  EXPECT_EQ(steps, 0);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(log.Contains("couldn't be started"));
}

}  // namespace

namespace {

struct Operation {
  bool done = false;
  bool IsDone() const { return done; }
};

// Takes the shared_ptr by value, so the coroutine holds its own share while it waits.
engine::Routine WaitForOperation(std::shared_ptr<Operation> operation, bool* resumed) {
  co_await engine::WaitUntilDone(operation);
  *resumed = true;
}

class WaitUntilDoneTest : public testsupport::EngineFixture {};

TEST_F(WaitUntilDoneTest, KeepsTheOperationAliveUntilItIsDone) {
  auto owner = engine::SceneObject::Create("owner")->AddComponent<engine::Behaviour>();
  auto operation = std::make_shared<Operation>();
  bool resumed = false;
  owner->StartRoutine(WaitForOperation(operation, &resumed));
  std::weak_ptr<Operation> watched = operation;
  operation->done = false;
  // Lets the test finish the operation after giving up its share; it stays valid just as long as
  // the routine holds the other one.
  Operation* raw = operation.get();
  operation.reset();
  engine.RunFrames(2);
  EXPECT_FALSE(resumed);
  EXPECT_FALSE(watched.expired());
  raw->done = true;
  engine.RunFrame();
  EXPECT_TRUE(resumed);
  // The finished routine has released the last share.
  EXPECT_TRUE(watched.expired());
}

}  // namespace
