#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

class TransformTest : public testsupport::EngineFixture {};

TEST_F(TransformTest, EulerAnglesReadBackInZeroToThreeSixty) {
  const struct {
    Vector3 set;
    Vector3 read;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}},       {{10, 120, 30}, {10, 120, 30}}, {{0, 420, 0}, {0, 60, 0}},
      {{-30, -45, -60}, {330, 315, 300}}, {{90, 30, 0}, {90, 30, 0}},
  };
  for (const auto& c : cases) {
    ExpectNear(Quaternion::Euler(c.set).eulerAngles(), c.read);
  }
}

TEST_F(TransformTest, RotationsApplyAboutZThenXThenY) {
  // z by 90 turns x into y; then x by 90 turns y into z; then y by 90 turns z into x.
  ExpectNear(Quaternion::Euler({90, 90, 90}) * Vector3{1, 0, 0}, {1, 0, 0});
  ExpectNear(Quaternion::Euler({0, 0, 90}) * Vector3{1, 0, 0}, {0, 1, 0});
  ExpectNear(Quaternion::Euler({0, 90, 0}) * Vector3{0, 0, 1}, {1, 0, 0});
}

TEST_F(TransformTest, WorldValuesGoThroughTheParentsPositionRotationAndScale) {
  auto parent = SceneObject::Create("parent");
  parent->transform()->localPosition = {10, 0, 0};
  parent->transform()->SetEulerAngles({0, 0, 90});
  parent->transform()->localScale = {2, 2, 2};
  auto child = SceneObject::Create("child");
  child->transform()->SetParent(parent->transform());
  child->transform()->localPosition = {1, 0, 0};
  child->transform()->localRotation = Quaternion::Euler({0, 0, 30});

  ExpectNear(child->transform()->position(), {10, 2, 0});
  ExpectNear(child->transform()->eulerAngles(), {0, 0, 120});
  ExpectNear(child->transform()->lossyScale(), {2, 2, 2});

  child->transform()->SetPosition({4, 6, 8});
  ExpectNear(child->transform()->localPosition, {3, 3, 4});
  ExpectNear(child->transform()->position(), {4, 6, 8});
  child->transform()->SetEulerAngles({0, 0, 45});
  ExpectNear(child->transform()->localRotation.eulerAngles(), {0, 0, 315});

  // A parent scaled to zero along an axis keeps the child's local value there.
  parent->transform()->localScale = {2, 0, 2};
  child->transform()->SetPosition({10, 0, 2});
  ExpectNear(child->transform()->localPosition, {0, 3, 1});
}

TEST_F(TransformTest, AMousePressIsSeenInTheFrameItBelongsTo) {
  engine::Input::PressMouseButton(0);  // between frames: the next one
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  engine.RunFrame();
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
  engine::Input::PressMouseButton(7);  // no such button: ignored
  for (int button : {-1, 1, 2, 3, 7})
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(button));
}

TEST_F(TransformTest, RandomRangesExcludeTheirTopAndRepeatFromASeed) {
  engine::Random::InitState(3);
  int first[20];
  for (int& pick : first) {
    pick = engine::Random::Range(0, 4);
    EXPECT_TRUE(pick >= 0 && pick < 4);
  }
  engine::Random::InitState(3);
  for (int pick : first)
    EXPECT_EQ(engine::Random::Range(0, 4), pick);
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  EXPECT_EQ(engine::Random::Range(5, 2), 5);
}

}  // namespace
