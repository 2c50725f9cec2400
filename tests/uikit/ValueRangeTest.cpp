/*
 * Drives a real slider and a real canvas group with values outside their limits and checks that
 * what they report stays inside. The inputs include NaN, a reversed range and an empty one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/SceneObject.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/Slider.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::SceneObject;

class ValueRangeTest : public testsupport::EngineFixture {};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(ValueRangeTest, SliderValueStaysInsideItsRange) {
  struct Case {
    float min, max, value, expected, normalized;
  };
  // NaN ends at the minimum. A reversed range is put in order, so 20..10 with 12 gives (12 - 10) /
  // (20 - 10) = 0.2. For 5..5 the normalized value is 0, with no division by the zero width.
  const Case cases[] = {
      {0, 1, 0.25f, 0.25f, 0.25f}, {0, 1, 1.5f, 1, 1},     {0, 1, -2, 0, 0}, {0, 1, kNaN, 0, 0},
      {10, 20, 15, 15, 0.5f},      {20, 10, 12, 12, 0.2f}, {5, 5, 7, 5, 0},
  };
  auto slider = SceneObject::Create("bar")->AddComponent<uikit::Slider>();
  for (const Case& c : cases) {
    slider->SetRange(c.min, c.max);
    slider->SetValue(c.value);
    EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.min << ".." << c.max << " " << c.value;
    EXPECT_FLOAT_EQ(slider->normalizedValue(), c.normalized);
    EXPECT_LE(slider->minValue(), slider->maxValue());
  }
}

// No SetValue follows the new range, so SetRange itself has to pull 0.9 down to 0.5.
TEST_F(ValueRangeTest, NarrowingTheRangeClampsTheValue) {
  auto slider = SceneObject::Create("bar")->AddComponent<uikit::Slider>();
  slider->SetValue(0.9f);
  slider->SetRange(0, 0.5f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(ValueRangeTest, CanvasGroupAlphaStaysBetweenZeroAndOne) {
  auto group = SceneObject::Create("panel")->AddComponent<uikit::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  const float inputs[] = {0.5f, 2, -1, kNaN};
  const float expected[] = {0.5f, 1, 0, 0};
  for (size_t i = 0; i < std::size(inputs); ++i) {
    group->SetAlpha(inputs[i]);
    EXPECT_FLOAT_EQ(group->alpha(), expected[i]) << inputs[i];
  }
}

}  // namespace
