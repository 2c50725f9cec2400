/*
 * Pins the easing curves at their start, middle and end, and the default curve at a quarter.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace {

using tween::Ease;

TEST(EaseTest, CurvesRunFromZeroToOneThroughTheirMidpoint) {
  struct Case {
    Ease ease;
    float half;
  };
  // InSine at one half is 1 - cos(45 degrees) = 0.2928932; OutBack overshoots there, so values
  // above 1 are legal.
  const Case cases[] = {
      {Ease::Linear, 0.5f},    {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f}, {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f}, {Ease::OutBack, 1.0876975f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(tween::Evaluate(c.ease, 0), 0, 1e-6);
    EXPECT_NEAR(tween::Evaluate(c.ease, 0.5f), c.half, 1e-6);
    EXPECT_NEAR(tween::Evaluate(c.ease, 1), 1, 1e-6);
  }
}

TEST(EaseTest, TheDefaultIsOutQuad) {
  EXPECT_EQ(tween::kDefaultEase, Ease::OutQuad);
  // Out-quad gives 1 - (1 - 0.25)^2 = 0.4375.
  EXPECT_FLOAT_EQ(tween::Evaluate(tween::kDefaultEase, 0.25f), 0.4375f);
}

}  // namespace
