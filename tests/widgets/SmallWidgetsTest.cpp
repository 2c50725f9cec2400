/*
 * Runs several small widgets on the virtual clock and compares what they did with values worked
 * out by hand. The timed tests add a component, advance the clock by frames or to a given instant,
 * and read the transform. The reward tip tests share a fixture that lets the widget start and then
 * resets the time origin, so their instants count from there and must be asked for in rising
 * order. The remaining tests cover survival across a scene load, the curve singleton and a text's
 * alpha.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Text.h"
#include "tests/tween/TweenFixture.h"
#include "ui/widgets/Rotate.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/WinChallengeTips.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

constexpr Vector3 kZero{0, 0, 0};

void ExpectAngles(const Vector3& actual, const Vector3& expected, double time) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << time;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << time;
  EXPECT_NEAR(actual.z, expected.z, 1e-3) << time;
}

class SmallWidgetsTest : public tweentest::TweenFixture {};

TEST_F(SmallWidgetsTest, RotateTurnsAboutTheVerticalAxisAtAHundredDegreesPerSecond) {
  auto spinner = SceneObject::Create("Spinner");
  spinner->transform()->SetEulerAngles({10, 20, 30});
  Ref<Rotate> rotate = spinner->AddComponent<Rotate>();
  const struct {
    double time;
    // The y angle is 20 + 100 * t, so 0.5 s gives 70, and 4 s gives 420, which reads back from the
    // transform as 60.
    Vector3 angles;
  } instants[] = {{0, {10, 20, 30}}, {0.5, {10, 70, 30}}, {1, {10, 120, 30}}, {4, {10, 60, 30}}};
  for (const auto& instant : instants) {
    RunTo(instant.time);
    ExpectAngles(spinner->transform()->eulerAngles(), instant.angles, instant.time);
  }
  // The component's own angle is not wrapped, so it reads 420 where the transform reads 60.
  EXPECT_NEAR(rotate->angle.y, 420, 1e-3) << "the kept angle runs on";
}

// y of the bobbing tip at `t` seconds from its start: out-quad over 0.66 s, up then down.
float BobY(double t) {
  // Even loops rise and odd loops mirror the share to come back down. At t = 0.825 the loop is 1
  // and the share 0.25, mirrored to 0.75, so y = 4 + 6 * 0.75 * 1.25 = 9.625.
  double loop = std::floor(t / 0.66);
  double share = (t - loop * 0.66) / 0.66;
  if (std::fmod(loop, 2.0) == 1.0) share = 1 - share;
  return static_cast<float>(4 + 6 * share * (2 - share));
}

TEST_F(SmallWidgetsTest, TheJoinTipBobsSixUnitsUpAndBackForever) {
  auto tip = SceneObject::Create("JoinTip");
  tip->transform()->localPosition = {3, 4, 5};
  tip->AddComponent<WinChallengeJoinTipAni>();
  float lowest = 4, highest = 4;
  // The frame count check makes sure that the first frame runs whatever the clock reads before it.
  // Twenty seconds cover about 30 loops, enough to show that the bobbing does not stop or drift.
  while (engine.frameCount() == 0 || engine.time() < 20) {
    engine.RunFrame();
    const Vector3 at = tip->transform()->localPosition;
    EXPECT_NEAR(at.y, BobY(engine.time()), 1e-4) << engine.time();
    EXPECT_EQ(at.x, 3);
    EXPECT_EQ(at.z, 5);
    lowest = std::min(lowest, at.y);
    highest = std::max(highest, at.y);
  }
  // The minimum began at 4, so exact equality means that no frame went below the starting height.
  EXPECT_EQ(lowest, 4);
  EXPECT_NEAR(highest, 10, 1e-3);
}

class RewardTipTest : public SmallWidgetsTest {
 protected:
  void SetUp() override {
    auto holder = SceneObject::Create("RewardTip");
    button = holder->AddComponent<uikit::Button>();
    auto how = SceneObject::Create("TipHow");
    tip = how->transform();
    tip->localScale = kZero;
    // The tip is assigned before the frame in which the component starts, so the reference is
    // already there.
    holder->AddComponent<WinChallengeRewardTip>()->TipHow = tip;
    engine.RunFrame();
    // The start frame has used up some time; resetting the origin here makes a click right after
    // SetUp happen at time 0.
    StartOver();
  }

  // The tip's scale `time` seconds after the origin (one axis; all three move together).
  float ScaleAt(double time) {
    RunTo(time);
    EXPECT_EQ(tip->localScale.x, tip->localScale.y);
    return tip->localScale.x;
  }

  Ref<uikit::Button> button;
  Ref<engine::Transform> tip;
};

TEST_F(RewardTipTest, AClickGrowsTheTipHoldsItThreeSecondsAndShrinksIt) {
  button->Click();
  EXPECT_EQ(tip->localScale, kZero);
  // The tip grows from 0 to 0.5 s, holds until 3.5 s and has shrunk to nothing by 4 s. Out-back
  // passes its target before settling, hence a scale above 1 at 0.375 s.
  EXPECT_GT(ScaleAt(0.375), 1) << "out-back overshoots";
  EXPECT_EQ(ScaleAt(0.5), 1);
  EXPECT_EQ(ScaleAt(2), 1);
  EXPECT_EQ(ScaleAt(3.5), 1);
  const float shrinking = ScaleAt(3.75);
  EXPECT_GT(shrinking, 0);
  EXPECT_LT(shrinking, 1);
  EXPECT_EQ(ScaleAt(4), 0);
  EXPECT_EQ(ScaleAt(6), 0);
}

TEST_F(RewardTipTest, ASecondClickDuringTheDisplayStartsOverFromNothing) {
  button->Click();
  RunTo(2);
  button->Click();
  EXPECT_EQ(tip->localScale, kZero);
  EXPECT_EQ(ScaleAt(2.5), 1);
  // The second show runs from 2 s: grown at 2.5, held to 5.5, gone at 6. The first show's shrink,
  // due from 3.5 to 4 s, would have left 0 here.
  EXPECT_EQ(ScaleAt(5.5), 1) << "the first show's shrink is gone";
  EXPECT_EQ(ScaleAt(6), 0);
}

TEST_F(RewardTipTest, AfterTheFirstClickAPrimaryPressHidesTheTipAtOnce) {
  engine::Input::PressMouseButton(0);
  engine.RunFrame();
  EXPECT_EQ(tip->localScale, kZero) << "no click yet: nothing to hide";

  button->Click();
  RunTo(1);
  engine::Input::PressMouseButton(1);
  engine.RunFrame();
  EXPECT_EQ(tip->localScale, Vector3::One()) << "only the primary button hides";

  engine::Input::PressMouseButton(0);
  engine.RunFrame();
  EXPECT_EQ(tip->localScale, kZero);
  EXPECT_EQ(ScaleAt(5), 0) << "its tweens are gone";

  // The press that begins the next click hides; the click shows the tip again from nothing.
  engine::Input::PressMouseButton(0);
  // The frame between press and click lets the widget handle the press first. Without it the press
  // would still be pending when the click shows the tip, and could hide it again.
  engine.RunFrame();
  button->Click();
  // That frame moved the clock on from 5 s by 1/64 s, and the growth takes 0.5 s from the click.
  EXPECT_EQ(ScaleAt(5.5 + 1.0 / 64), 1);
}

TEST_F(SmallWidgetsTest, DontDestroyObjectKeepsItsObjectAcrossASceneLoad) {
  engine::SceneManager::Register("First", [] {
    SceneObject::Create("Kept")->AddComponent<DontDestroyObject>();
    SceneObject::Create("Dropped");
  });
  engine::SceneManager::Register("Second", [] {});
  engine.Start("First");
  Ref<SceneObject> kept = SceneObject::Find("Kept");
  Ref<SceneObject> dropped = SceneObject::Find("Dropped");
  // Both objects must be found first, or the later check that one is gone would pass for an object
  // that was never created.
  ASSERT_TRUE(kept && dropped);

  engine::SceneManager::LoadScene("Second");
  engine.RunFrame();
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(kept->scene(), engine::SceneManager::SurvivingScene());
  EXPECT_EQ(SceneObject::Find("Kept"), kept);
}

TEST_F(SmallWidgetsTest, TheCurveHolderIsOneSingletonOfferingItsCurve) {
  auto scene_holder = SceneObject::Create("Curves")->AddComponent<AnimationCurveManagr>();
  scene_holder->GameCardCure.keys = {{0, 0, 0, 1}, {1, 1, 1, 0}};
  auto duplicate = SceneObject::Create("More curves")->AddComponent<AnimationCurveManagr>();
  engine.RunFrame();
  EXPECT_EQ(SingletonComponent<AnimationCurveManagr>::Instance(), scene_holder);
  // The frame destroys the second holder, so its reference tests false, while the first stays the
  // instance with its two keys.
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(SingletonComponent<AnimationCurveManagr>::Instance()->GameCardCure.keys.size(), 2u);
}

TEST_F(SmallWidgetsTest, ChangeAlphaKeepsTheColourAndTakesTheAlpha) {
  auto text = SceneObject::Create("Label")->AddComponent<uikit::Text>();
  text->SetColor({1, 0, 0, 1});
  ExtensionText::ChangeAlpha(*text, 0.5f);
  EXPECT_EQ(text->color(), (uikit::Color{1, 0, 0, 0.5f}));
}

}  // namespace
