/*
 * Sends pointer-down events to a canvas that carries the touch effect and checks where the effect
 * appears and what its skeleton plays. SetUp builds the child and the animation view before adding
 * the component, because the effect looks them up when it starts, and then runs the frame that
 * starts it. From then on a touch moves the child, shows the view and sets track 0, which the
 * tests read back through the skeleton's animation state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/uikit/PointerEvents.h"
#include "platform/uikit/SkeletonGraphic.h"
#include "tests/tween/TweenFixture.h"
#include "ui/widgets/TouchEffect.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

class TouchEffectTest : public tweentest::TweenFixture {
 protected:
  // A canvas with the touch effect, its child "TouchEffect" and the animation below that child;
  // the skeleton holds a fifth animation that the effect never picks.
  void SetUp() override {
    auto canvas = SceneObject::Create("Canvas");
    // The offset and the half scale make local and world positions differ. A touch at (100, 300)
    // must put the child at that world position, which is (-880, -1320) in the canvas's space.
    canvas->transform()->localPosition = {540, 960, 0};
    canvas->transform()->localScale = {0.5f, 0.5f, 1};
    auto child = SceneObject::Create(TouchEffect::kEffectChild);
    child->transform()->SetParent(canvas->transform());
    auto view = SceneObject::Create("Spine");
    view->transform()->SetParent(child->transform());
    graphic = view->AddComponent<uikit::SkeletonGraphic>();
    for (int i = 0; i < 5; ++i)
      graphic->skeletonData.animations.push_back({"tap" + std::to_string(i), 0.5f});
    effect = canvas->AddComponent<TouchEffect>();
    engine.RunFrame();
  }

  void Touch(float x, float y) {
    uikit::PointerEventData data;
    data.position = {x, y};
    uikit::ExecutePointerEvent(*effect->gameObject(), uikit::PointerEventType::Down, data);
  }

  // The index in the skeleton's list of what plays on track 0, or -1.
  int PlayingIndex() const {
    const uikit::TrackEntry* entry = graphic->AnimationState().GetCurrent(0);
    if (!entry) return -1;
    const auto& animations = graphic->skeletonData.animations;
    auto found = std::find_if(animations.begin(), animations.end(),
                              [&](const auto& a) { return a.name == entry->animation; });
    // A name missing from the list gives the list's size, for example 5, which no expected index
    // matches. The names tap0 to tap4 differ, so a name identifies one index.
    return static_cast<int>(found - animations.begin());
  }

  Ref<TouchEffect> effect;
  Ref<uikit::SkeletonGraphic> graphic;
};

TEST_F(TouchEffectTest, AtStartTheEffectFindsItsChildAndHidesTheAnimation) {
  EXPECT_EQ(effect->rtf->Name(), "TouchEffect");
  EXPECT_EQ(effect->skeletonView, graphic);
  EXPECT_FALSE(graphic->gameObject()->activeSelf());
  EXPECT_EQ(PlayingIndex(), -1);
}

TEST_F(TouchEffectTest, ATouchShowsTheEffectThereAndPlaysOneOfTheFirstFourOnceFromTheSetupPose) {
  // The fixed seed makes the picks repeat from run to run, so whether 40 touches reach all four
  // indices does not vary.
  engine::Random::InitState(7);
  // Something left on another track goes with the next touch.
  graphic->AnimationState().SetAnimation(1, "tap4", true);

  std::set<int> picked;
  for (int touch = 0; touch < 40; ++touch) {
    const float x = 100.0f + touch * 10, y = 300.0f + touch * 5;
    Touch(x, y);
    EXPECT_EQ(effect->screenV, (Vector3{x, y, 0}));
    EXPECT_EQ(effect->rtf->position(), (Vector3{x, y, 0}));
    EXPECT_TRUE(graphic->gameObject()->activeInHierarchy());
    const uikit::TrackEntry* entry = graphic->AnimationState().GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->fromSetupPose);
    EXPECT_FALSE(entry->loop);
    EXPECT_EQ(entry->startTime, engine.time());
    EXPECT_EQ(graphic->AnimationState().GetCurrent(1), nullptr);
    picked.insert(PlayingIndex());
    // Running a frame puts the next touch at a later time, so the start time check proves that
    // each touch starts a new play rather than keeping the old one.
    engine.RunFrame();
  }
  // Index 4 exists in the skeleton, so its absence shows that the choice is limited to the first
  // four and not to the list's length.
  EXPECT_EQ(picked, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(TouchEffectTest, TheAnimationStaysShownAfterItEndsUntilTheNextTouchRestartsIt) {
  Touch(200, 400);
  // One second is past the 0.5 given to each animation, and nothing hides the view when the play
  // ends.
  RunTo(1);
  const uikit::TrackEntry* ended = graphic->AnimationState().GetCurrent(0);
  ASSERT_NE(ended, nullptr);
  EXPECT_TRUE(ended->IsComplete());
  EXPECT_TRUE(graphic->gameObject()->activeSelf());

  Touch(10, 20);
  // The entry is fetched again because the second touch may have replaced the one that the earlier
  // pointer refers to.
  const uikit::TrackEntry* again = graphic->AnimationState().GetCurrent(0);
  EXPECT_FALSE(again->IsComplete());
  EXPECT_EQ(again->startTime, engine.time());
  EXPECT_TRUE(again->fromSetupPose);
}

TEST_F(TouchEffectTest, ASkeletonWithTooFewAnimationsIsLoggedAndPlaysNothing) {
  // The list shrinks after the effect has started, so its length has to be checked at the touch. A
  // pick of index 3 would otherwise read past the three that remain.
  graphic->skeletonData.animations.resize(3);
  Touch(1, 2);
  EXPECT_EQ(PlayingIndex(), -1);
  EXPECT_TRUE(log.Contains("the touch effect's skeleton has 3 animations; it needs 4"));
}

TEST_F(TouchEffectTest, AnEffectWithoutItsChildIsLoggedAndTouchesChangeNothing) {
  auto bare = SceneObject::Create("Bare")->AddComponent<TouchEffect>();
  engine.RunFrame();
  EXPECT_FALSE(bare->rtf);
  uikit::ExecutePointerEvent(*bare->gameObject(), uikit::PointerEventType::Down);
  // The count is taken after both the start frame and the touch, so the two entries cover them
  // together.
  EXPECT_EQ(log.Count("the referenced object has been destroyed or was never set"), 2u);
  // This reads the skeleton from SetUp, showing that the bare effect's touch did not reach the
  // other effect.
  EXPECT_EQ(PlayingIndex(), -1);
}

}  // namespace
