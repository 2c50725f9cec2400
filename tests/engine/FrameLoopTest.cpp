/*
 * Checks what one engine frame does and in which order: callbacks, routines, fixed steps, pacing
 * and quitting. Behaviours created in a test write to its local journal or counter, the test runs
 * frames by hand through the fixture's engine, and then compares the record. Tests that depend on
 * frame length set the target frame rate before their first frame.
 */
#include <gtest/gtest.h>

#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "tests/engine/Recorder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Routine;
using engine::SceneObject;
using enginetest::Recorder;

class FrameLoopTest : public testsupport::EngineFixture {};

// Never returns, so it notes one entry at its start and one in each frame for as long as its owner
// keeps it running. `journal` must outlive it.
Routine NoteEveryFrame(std::vector<std::string>* journal) {
  for (;;) {
    journal->push_back("routine");
    co_await engine::NextFrame{};
  }
}

TEST_F(FrameLoopTest, PhasesRunInOrder) {
  engine::Application::SetTargetFrameRate(50);  // one fixed step of 0.02 s per frame
  std::vector<std::string> journal;
  auto object = SceneObject::Create("probe");
  auto recorder = object->AddComponent<Recorder>(&journal, "");
  EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable"}));

  recorder->StartRoutine(NoteEveryFrame(&journal));
  // StartRoutine has already run the first step and noted "routine"; clearing leaves just the
  // calls made by the frame.
  journal.clear();
  engine.RunFrame();  // first frame: no time has passed, so no fixed step
  EXPECT_EQ(journal, (std::vector<std::string>{"Start", "Update", "routine", "LateUpdate"}));

  journal.clear();
  engine.RunFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"FixedUpdate", "Update", "routine", "LateUpdate"}));
}

TEST_F(FrameLoopTest, InactiveObjectWakesWhenFirstActivated) {
  std::vector<std::string> journal;
  auto parent = SceneObject::Create("parent");
  parent->SetActive(false);
  auto child = SceneObject::Create("child");
  // The child is put under the inactive parent before it gets its component; in the other order
  // Awake would run at once.
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Recorder>(&journal, "child");
  engine.RunFrame();
  EXPECT_TRUE(journal.empty());

  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  // Awake belongs to the first activation alone; going off and on again adds just OnDisable and
  // OnEnable.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.OnDisable",
                                               "child.OnEnable"}));
}

TEST_F(FrameLoopTest, DisabledBehaviourWakesButGetsNoCalls) {
  std::vector<std::string> journal;
  auto object = SceneObject::Create("probe");
  object->SetActive(false);
  auto recorder = object->AddComponent<Recorder>(&journal, "");
  // Disabled while its object is still inactive, so that activation brings Awake but neither
  // OnEnable nor Start.
  recorder->SetEnabled(false);
  object->SetActive(true);
  engine.RunFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"Awake"}));

  recorder->SetEnabled(true);
  engine.RunFrame();
  // No frame rate is set here, so the test leaves out the fixed steps, whose number depends on the
  // time that passed.
  std::erase(journal, "FixedUpdate");
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(FrameLoopTest, ThrowingCallbackIsLoggedAndOthersRun) {
  struct Thrower : engine::Behaviour {
    void Update() override { throw std::runtime_error("update failed on purpose"); }
  };
  std::vector<std::string> journal;
  // The thrower is created before the recorder, and its error must not keep "b" from its update in
  // either frame.
  SceneObject::Create("a")->AddComponent<Thrower>();
  SceneObject::Create("b")->AddComponent<Recorder>(&journal, "b");
  engine.RunFrames(2);
  EXPECT_EQ(log.Count("update failed on purpose"), 2u);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Update"), 2);
}

TEST_F(FrameLoopTest, VirtualClockPacesToTargetFrameRate) {
  engine::Application::SetTargetFrameRate(60);
  // The first frame is at time 0, so 61 frames span 60 intervals of 1/60 s, which makes 1.0 s.
  engine.RunFrames(61);
  EXPECT_NEAR(engine::Time::time(), 1.0, 1e-6);
  EXPECT_NEAR(engine::Time::deltaTime(), 1.0 / 60, 1e-6);
  EXPECT_EQ(engine::Time::frameCount(), 61);
}

TEST_F(FrameLoopTest, FixedStepsCatchUpAfterAStallButAreCapped) {
  engine::Application::SetTargetFrameRate(50);
  int steps = 0;
  struct Counter : engine::Behaviour {
    explicit Counter(int* steps) : steps_(steps) {}
    void FixedUpdate() override { ++*steps_; }
    int* steps_;
  };
  SceneObject::Create("c")->AddComponent<Counter>(&steps);
  // Uses up the first frame, which has no elapsed time and so takes no fixed step. Without the
  // cap, the stall alone would ask for 10 / 0.02 = 500 steps.
  engine.RunFrame();
  clock().Advance(10.0);  // a long stall: the frame counts at most a third of a second
  engine.RunFrame();
  EXPECT_EQ(steps, 16);  // 0.02 (paced frame) + 0.3333 capped -> 16 steps of 0.02
}

TEST_F(FrameLoopTest, RunStopsWhenTheApplicationQuits) {
  struct Quitter : engine::Behaviour {
    void Update() override {
      // The count is 3 during the fourth frame. Quit lets that frame finish, which raises the
      // count to 4, and no fifth one starts.
      if (engine::Time::frameCount() == 3) engine::Application::Quit();
    }
  };
  SceneObject::Create("q")->AddComponent<Quitter>();
  engine.Run(10);
  EXPECT_EQ(engine::Time::frameCount(), 4);
}

}  // namespace
