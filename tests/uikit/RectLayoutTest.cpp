#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/uikit/RectLayout.h"
#include "platform/uikit/SkeletonGraphic.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::SceneObject;
using uikit::Edge;

class RectLayoutTest : public testsupport::EngineFixture {
 protected:
  // A 1000 x 800 parent and a child below it.
  engine::Transform& Child() {
    auto parent = SceneObject::Create("parent");
    parent->transform()->sizeDelta = {1000, 800};
    auto child = SceneObject::Create("child");
    child->transform()->SetParent(parent->transform());
    return *child->transform();
  }
};

TEST_F(RectLayoutTest, ARectangleSpansItsAnchorsShareOfTheParentPlusItsSizeDelta) {
  engine::Transform& rect = Child();
  rect.sizeDelta = {100, 50};
  EXPECT_EQ(uikit::RectOf(rect), (engine::Rect{-50, -25, 100, 50}));
  rect.anchorMin = {0, 0.25f};
  rect.anchorMax = {1, 0.75f};
  rect.sizeDelta = {-20, 10};
  rect.pivot = {0, 1};
  EXPECT_EQ(uikit::RectOf(rect), (engine::Rect{0, -410, 980, 410}));
}

TEST_F(RectLayoutTest, InsetAndSizeFromAnEdgeAnchorToThatEdgeOnItsAxisOnly) {
  const struct {
    Edge edge;
    engine::Vector2 anchor;
    engine::Vector2 anchored;
    engine::Vector2 size;
  } cases[] = {
      {Edge::Top, {0.5f, 1}, {7, -(30 + 40 * 0.5f)}, {9, 40}},
      {Edge::Bottom, {0.5f, 0}, {7, 30 + 40 * 0.5f}, {9, 40}},
      {Edge::Left, {0, 0.5f}, {30 + 40 * 0.5f, 8}, {40, 11}},
      {Edge::Right, {1, 0.5f}, {-(30 + 40 * 0.5f), 8}, {40, 11}},
  };
  for (const auto& c : cases) {
    engine::Transform& rect = Child();
    rect.anchoredPosition = {7, 8};
    rect.sizeDelta = {9, 11};
    uikit::SetInsetAndSizeFromParentEdge(rect, c.edge, 30, 40);
    EXPECT_EQ(rect.anchorMin, c.anchor);
    EXPECT_EQ(rect.anchorMax, c.anchor);
    EXPECT_EQ(rect.anchoredPosition, c.anchored);
    EXPECT_EQ(rect.sizeDelta, c.size);
  }
}

TEST_F(RectLayoutTest, AScreenPointLandsOnTheRectanglesPlane) {
  auto object = SceneObject::Create("rect");
  object->transform()->localPosition = {0, 0, 12};
  auto on_plane = uikit::ScreenPointToWorldPointInRectangle(*object->transform(), {30, 40});
  ASSERT_TRUE(on_plane);
  EXPECT_EQ(*on_plane, (engine::Vector3{30, 40, 12}));
  object->transform()->SetEulerAngles({0, 90, 0});  // edge-on: no point
  EXPECT_FALSE(uikit::ScreenPointToWorldPointInRectangle(*object->transform(), {30, 40}));
}

TEST_F(RectLayoutTest, TheSkeletonStandInPlaysKnownAnimationsFromThePoseItWasIn) {
  auto graphic = SceneObject::Create("spine")->AddComponent<uikit::SkeletonGraphic>();
  graphic->skeletonData.animations = {{"idle", 1}, {"tap", 0.25f}};
  uikit::AnimationState& state = graphic->AnimationState();
  EXPECT_TRUE(state.SetAnimation(0, "idle", true)->fromSetupPose);
  EXPECT_FALSE(graphic->Skeleton().inSetupPose());
  EXPECT_FALSE(state.SetAnimation(1, "tap", false)->fromSetupPose);
  EXPECT_EQ(state.SetAnimation(2, "missing", false), nullptr);
  EXPECT_TRUE(log.Contains("the skeleton has no animation \"missing\""));
  EXPECT_EQ(state.GetCurrent(0)->animation, "idle");
  state.ClearTracks();
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  graphic->Skeleton().SetToSetupPose();
  EXPECT_TRUE(graphic->Skeleton().inSetupPose());
}

}  // namespace
