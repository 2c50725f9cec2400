/*
 * Checks how tweens end before their time: by a kill through the handle, by a kill of their
 * target, or because the target is destroyed. The fixture adds a slider to the virtual clock. The
 * tests stop partway, end something, then mostly run on past the planned end to see that nothing
 * moves or calls back later. The log is read as well, since a destroyed target must end its tweens
 * without an error.
 */
#include <gtest/gtest.h>

#include "platform/device/Debug.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "tests/tween/TweenFixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;

class KillTest : public tweentest::TweenFixture {
 protected:
  bool LoggedAnError() const {
    for (const auto& entry : log.Entries()) {
      if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception)
        return true;
    }
    return false;
  }

  // Order matters: members are initialised as declared, and the slider is added to bar.
  Ref<SceneObject> bar = SceneObject::Create("bar");
  Ref<uikit::Slider> slider = bar->AddComponent<uikit::Slider>();
};

TEST_F(KillTest, KillEndsATweenWhereItStandsOrAtItsEnd) {
  struct Case {
    bool complete;
    float value_after_kill;
    int completions;
  };
  // Out-quad is at 75 of 100 after half the second. A plain kill leaves the value there; a
  // completing one sets 100 and calls OnComplete once.
  for (const Case& c : {Case{false, 75, 0}, Case{true, 100, 1}}) {
    SCOPED_TRACE(c.complete);
    StartOver();
    float value = 0;
    int completions = 0;
    tween::Tween counter =
        tween::Float(0, 100, 1, [&](float v) { value = v; }).OnComplete([&] { ++completions; });
    RunTo(0.5);
    counter.Kill(c.complete);
    EXPECT_FALSE(counter.IsActive());
    EXPECT_FLOAT_EQ(value, c.value_after_kill);
    RunTo(2);
    EXPECT_FLOAT_EQ(value, c.value_after_kill);
    EXPECT_EQ(completions, c.completions);
  }
}

TEST_F(KillTest, CompletingATweenThatHasNotRunYetJumpsToItsEnd) {
  slider->SetValue(0.25f);
  // No frame has run yet, so the kill itself must bring the slider to its end value.
  tween::Value(slider, 1, 3).Kill(true);
  EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(KillTest, KillOfATargetEndsItsTweensAlsoInsideSequences) {
  tween::Tween own = tween::Value(slider, 1, 1);
  tween::Tween nested = tween::Value(slider, 1, 1);
  tween::Sequence sequence = tween::NewSequence().Append(nested).AppendInterval(1);
  float other = 0;
  tween::Tween unrelated = tween::Float(0, 1, 1, [&](float v) { other = v; });

  RunTo(0.5);
  float where = slider->value();
  // The count covers own and nested. The sequence was given no target, so it lives on for its
  // remaining time.
  EXPECT_EQ(tween::Kill(slider), 2);
  EXPECT_FALSE(own.IsActive());
  EXPECT_FALSE(nested.IsActive());
  EXPECT_TRUE(sequence.IsActive());
  EXPECT_TRUE(unrelated.IsActive());
  RunTo(1);
  EXPECT_FLOAT_EQ(slider->value(), where);
  EXPECT_FLOAT_EQ(other, 1);
  EXPECT_EQ(tween::Kill(slider), 0);
  EXPECT_EQ(tween::Kill(nullptr), 0);
}

TEST_F(KillTest, KillOfATargetWithCompletionLeavesItAtTheEnd) {
  tween::Value(slider, 0.5f, 1);
  RunTo(0.25);
  EXPECT_EQ(tween::Kill(slider, true), 1);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(KillTest, ADestroyedTargetDropsItsTweenSilently) {
  int completions = 0;
  tween::Tween fill = tween::Value(slider, 1, 1).OnComplete([&] { ++completions; });
  // The functions of this tween do not touch the slider; SetTarget alone ties its life to it.
  auto to_a_dead_value = tween::To([] { return 0.0f; }, [](float) {}, 1, 1).SetTarget(slider);
  RunTo(0.5);
  engine::Destroy(bar);
  RunTo(2);
  EXPECT_FALSE(fill.IsActive());
  EXPECT_FALSE(to_a_dead_value.IsActive());
  EXPECT_EQ(completions, 0);
  // Completing a tween that is already gone must not call OnComplete late.
  fill.Kill(true);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(LoggedAnError());
}

TEST_F(KillTest, ASequenceGoesOnWithoutTheTweenOfADestroyedTarget) {
  auto group = bar->AddComponent<uikit::CanvasGroup>();
  float other = 0;
  tween::Sequence sequence = tween::NewSequence()
                                 .Append(tween::Fade(group, 0, 0.5f))
                                 .Join(tween::Float(0, 1, 0.5f, [&](float v) { other = v; }))
                                 .AppendCallback([this] { Note("after"); });
  RunTo(0.25);
  engine::Destroy(bar);
  RunTo(1);
  // The joined number tween still lasts until 0.5 s, so the callback comes at 500 ms as planned.
  EXPECT_EQ(journal, (std::vector<std::string>{"after@500"}));
  EXPECT_FLOAT_EQ(other, 1);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_FALSE(LoggedAnError());
}

TEST_F(KillTest, ASequenceWhoseTargetDiesIsDroppedWithItsCallbacks) {
  tween::NewSequence()
      .AppendInterval(0.5f)
      .AppendCallback([this] { Note("never"); })
      .SetTarget(slider);
  RunTo(0.25);
  // Destroys just the component and not its object, a quarter second before the callback is due.
  engine::Destroy(slider);
  RunTo(1);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(LoggedAnError());
}

}  // namespace
