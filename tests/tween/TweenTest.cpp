#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "tests/tween/TweenFixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

class TweenTest : public tweentest::TweenFixture {};

TEST_F(TweenTest, ANumberTweenFollowsTheDefaultEaseAndEndsItself) {
  float value = -1;
  int steps = 0;
  int completions = 0;
  tween::Tween counter = tween::Float(0, 100, 1, [&](float v) {
                           value = v;
                           ++steps;
                         }).OnComplete([&] { ++completions; });

  const struct {
    double time;
    float value;
  } instants[] = {{0.25, 43.75f}, {0.5, 75}, {0.75, 93.75f}};
  for (const auto& instant : instants) {
    RunTo(instant.time);
    EXPECT_FLOAT_EQ(value, instant.value) << instant.time;
    EXPECT_TRUE(counter.IsActive());
  }
  RunTo(1);
  EXPECT_FLOAT_EQ(value, 100);
  EXPECT_FALSE(counter.IsActive());
  EXPECT_EQ(completions, 1);
  // Setter calls are counted because a tween that went on setting its end value would not show in
  // value.
  int steps_at_end = steps;
  RunTo(2);
  EXPECT_EQ(steps, steps_at_end);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AValueTweenStartsFromTheValueItFindsWhenItFirstRuns) {
  float x = 0;
  tween::To([&] { return x; }, [&](float v) { x = v; }, 10, 1);
  x = 4;  // set after the tween was made, before it ran
  RunTo(0.5);
  // The start is read as 4 at the first run, not as 0 at creation, so the result is 4 + 6 * 0.75 =
  // 8.5.
  EXPECT_FLOAT_EQ(x, 4 + 6 * 0.75f);
}

TEST_F(TweenTest, ADelayedTweenWritesNothingUntilItsDelayEndsAndStartsFromTheValueThen) {
  float x = 0;
  int completions = 0;
  tween::Tween delayed =
      tween::To([&] { return x; }, [&](float v) { x = v; }, 10, 1).SetDelay(2).OnComplete([&] {
        ++completions;
      });
  RunTo(1.5);
  EXPECT_EQ(x, 0);
  x = 2;  // changed during the delay: the tween starts from here
  RunTo(2.5);
  EXPECT_FLOAT_EQ(x, 2 + 8 * 0.75f);
  RunTo(3);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(delayed.IsActive());

  // Killed during its delay, a tween never writes; a delay set once it runs is refused.
  x = 0;
  tween::Tween killed = tween::To([&] { return x; }, [&](float v) { x = v; }, 10, 1).SetDelay(1);
  RunTo(3.5);
  killed.Kill();
  RunTo(6);
  EXPECT_EQ(x, 0);
  tween::Tween running = tween::Float(0, 1, 1, [](float) {});
  RunTo(6.5);
  running.SetDelay(3);
  EXPECT_TRUE(log.Contains("tween delays can only be set before the tween starts"));
}

TEST_F(TweenTest, LoopsRestartOrRunBackAndForth) {
  struct Case {
    const char* name;
    int loops;
    tween::LoopType type;
    std::vector<std::pair<double, float>> instants;
    bool active_at_end;
  };
  // The move is linear from 4 to 10 in 0.5 s, so 7 is the middle of a loop. With Restart the
  // instant 0.5 still shows the end of the first loop, 10, and not the start of the second. With
  // Yoyo the second loop runs back and reaches 4 at 1.0.
  const Case cases[] = {
      {"two restarts",
       2,
       tween::LoopType::Restart,
       {{0.25, 7}, {0.5, 10}, {0.75, 7}, {1.0, 10}, {1.5, 10}},
       false},
      {"endless yoyo",
       -1,
       tween::LoopType::Yoyo,
       {{0.25, 7}, {0.5, 10}, {0.75, 7}, {1.0, 4}, {1.25, 7}, {2.0, 4}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto object = SceneObject::Create("bobbing");
    Ref<Transform> transform = object->transform();
    transform->localPosition = {1, 4, 2};
    // The clock goes on between cases; without this the second case would find its first instants
    // already in the past.
    StartOver();
    tween::Tween bob = tween::LocalMoveY(transform, 10, 0.5f)
                           .SetEase(tween::Ease::Linear)
                           .SetLoops(c.loops, c.type);
    for (const auto& [time, y] : c.instants) {
      RunTo(time);
      EXPECT_FLOAT_EQ(transform->localPosition.y, y) << time;
    }
    EXPECT_EQ(bob.IsActive(), c.active_at_end);
    EXPECT_EQ(transform->localPosition.x, 1);
    EXPECT_EQ(transform->localPosition.z, 2);
    // The endless yoyo would otherwise keep running into whatever follows.
    bob.Kill();
  }
}

TEST_F(TweenTest, ShortcutsReachTheirProperties) {
  auto object = SceneObject::Create("panel");
  Ref<Transform> transform = object->transform();
  auto group = object->AddComponent<uikit::CanvasGroup>();
  auto slider = object->AddComponent<uikit::Slider>();
  transform->anchoredPosition = {5, -40};
  transform->localPosition = {0, -30, 0};

  tween::LocalMoveY(transform, 0, 0.5f);
  tween::AnchorPosY(transform, 0, 0.5f);
  tween::Scale(transform, 0, 0.5f);
  tween::Fade(group, 0, 0.5f);
  tween::Value(slider, 1, 0.5f);

  RunTo(0.25);  // three quarters of the way with out-quad
  // A quarter of the distance is left: -30 becomes -7.5, -40 becomes -10, and scale and alpha go
  // from 1 to 0.25.
  EXPECT_FLOAT_EQ(transform->localPosition.y, -7.5f);
  EXPECT_FLOAT_EQ(transform->anchoredPosition.y, -10);
  EXPECT_FLOAT_EQ(transform->localScale.x, 0.25f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  RunTo(0.5);
  // The end values are compared exactly, so the last step must land on the target itself and not
  // on a rounded neighbour.
  EXPECT_EQ(transform->localPosition, (Vector3{0, 0, 0}));
  EXPECT_EQ(transform->anchoredPosition, (engine::Vector2{5, 0}));
  EXPECT_EQ(transform->localScale, (Vector3{0, 0, 0}));
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(slider->value(), 1);
}

TEST_F(TweenTest, MissingObjectsOrFunctionsAreLoggedAndGiveInactiveHandles) {
  EXPECT_FALSE(tween::Value(nullptr, 1, 1).IsActive());
  EXPECT_FALSE(tween::Fade(nullptr, 0, 1).IsActive());
  EXPECT_FALSE(tween::Float(0, 1, 1, nullptr).IsActive());
  EXPECT_FALSE(tween::To(
                   nullptr, [](float) {}, 1, 1)
                   .IsActive());
  EXPECT_TRUE(log.Contains("cannot start a slider tween: the object is missing"));
  EXPECT_TRUE(log.Contains("cannot start a number tween: no step callback given"));
  EXPECT_TRUE(log.Contains("cannot start a value tween: no getter or setter given"));
  // Running frames after the refusals would expose a tween left behind with a null function to
  // call.
  RunTo(1);
}

TEST_F(TweenTest, AThrowingSetterIsLoggedOnceAndEndsItsTween) {
  tween::Tween broken =
      tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1, 1);
  RunTo(0.5);
  // About thirty frames pass; a single entry shows that the setter is not called again after its
  // first throw.
  EXPECT_EQ(log.Count("setter broke"), 1u);
  EXPECT_FALSE(broken.IsActive());
}

TEST_F(TweenTest, HandlesOfEndedOrEmptyTweensDoNothing) {
  tween::Tween empty;
  EXPECT_FALSE(empty.IsActive());
  empty.SetEase(tween::Ease::Linear).OnComplete([] {}).Kill(true);

  int completions = 0;
  tween::Tween done = tween::Float(0, 1, 0.25f, [](float) {}).OnComplete([&] { ++completions; });
  RunTo(0.5);
  // Neither a completing kill nor new loops may wake the ended tween, so completions stays at 1.
  done.Kill(true);
  done.SetLoops(3);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(done.IsActive());
}

TEST_F(TweenTest, CompletionsMayStartTheNextTween) {
  float second = 0;
  tween::Float(0, 1, 0.25f, [](float) {}).OnComplete([&] {
    Note("first");
    tween::Float(0, 1, 0.5f, [&](float v) { second = v; }).OnComplete([&] { Note("second"); });
  });
  RunTo(0.5);
  // The second tween starts with the completion at 250 ms, so at 0.5 s it is halfway and at 750 ms
  // it is done.
  EXPECT_FLOAT_EQ(second, 0.75f);
  RunTo(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"first@250", "second@750"}));
}

TEST_F(TweenTest, TweensGoOnAcrossSceneLoads) {
  engine::SceneManager::Register("Next", [] { SceneObject::Create("next root"); });
  float value = 0;
  // No target is set, so nothing ties this tween to an object of the old scene.
  tween::Float(0, 1, 1, [&](float v) { value = v; });
  RunTo(0.25);
  engine::SceneManager::LoadScene("Next");
  RunTo(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Next");
  EXPECT_FLOAT_EQ(value, 1);
}

}  // namespace
