/*
 * Checks the helpers that shift UI below a screen notch. Each layout test first configures the
 * device's screen and safe area, then builds the objects, adds a helper and runs a frame, because
 * the helper reads those settings when it starts. The results are read back from the transform, or
 * from the log when no canvas scaler is found. The conversion factor is also tested alone, as a
 * plain function of screen size and reference resolution.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/device/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/uikit/CanvasScaler.h"
#include "platform/uikit/RectLayout.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/NotchOffset.h"
#include "ui/widgets/SafeAreaLayout.h"

namespace {

using engine::Ref;
using engine::SceneObject;

struct Screen {
  int width;
  int height;
  float safeHeight;
};

class SafeAreaLayoutTest : public testsupport::EngineFixture {
 protected:
  void UseScreen(Screen screen) {
    engine::DeviceSettings settings;
    settings.screenWidth = screen.width;
    settings.screenHeight = screen.height;
    // The safe area begins at the origin and spans the full width, so a height of 2300 on a 2400
    // screen leaves a strip of 100 outside it.
    settings.safeArea = {0, 0, static_cast<float>(screen.width), screen.safeHeight};
    engine::Application::Configure(settings);
  }

  // A canvas with the reference resolution and a panel below it; the helper goes on the panel.
  Ref<SceneObject> Panel(engine::Vector2 reference = {1080, 1920}) {
    auto canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<uikit::CanvasScaler>()->referenceResolution = reference;
    canvas->transform()->sizeDelta = {1080, 1920};
    auto panel = SceneObject::Create("Panel");
    panel->transform()->SetParent(canvas->transform());
    return panel;
  }

  bool LoggedAnError() const {
    // Entries of type Exception do not count here, just those of type Error.
    for (const auto& entry : log.Entries()) {
      if (entry.type == engine::LogType::Error) return true;
    }
    return false;
  }
};

TEST_F(SafeAreaLayoutTest, TheNotchMovesTheObjectDownByTheConvertedOffset) {
  const struct {
    Screen screen;
    float moved;
  } cases[] = {
      {{1080, 2400, 2400}, 0},         // safe area as tall as the screen
      {{1080, 2400, 2300}, 51.6667f},  // q = 2, a = 2 / (1860 / 1080)
      {{1080, 1920, 1850}, 103.333f},  // q = 1
      {{2400, 1080, 1000}, 0},         // wider than tall: q = 0, no finite offset
      {{0, 1920, 1800}, 0},            // no width: no aspect
  };
  // Panels from earlier cases stay in the scene, but each case reads its own.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
    UseScreen(c.screen);
    auto panel = Panel();
    panel->transform()->localPosition = {5, 40, 7};
    panel->AddComponent<UPercentPosY>();
    engine.RunFrame();
    engine::Vector3 at = panel->transform()->localPosition;
    // The shift is 60 / a, whatever the strip's height: 60 / 1.16129 = 51.6667 for a strip of 100,
    // and 60 / 0.580645 = 103.333 for one of 70. In the second case y goes from 40 to -11.6667.
    EXPECT_NEAR(at.y, 40 - c.moved, 1e-3);
    EXPECT_EQ(at.x, 5);
    EXPECT_EQ(at.z, 7);
  }
  EXPECT_FALSE(LoggedAnError());
}

TEST_F(SafeAreaLayoutTest, TheFactorFollowsTheIntegerAspectAndTheReference) {
  // Integer division gives 2400 / 1080 = 2, and the reference loses 60 of its height: 2 / ((1920 -
  // 60) / 1080) = 1.16129. With 750 x 1334 the height becomes 1274.
  EXPECT_NEAR(SafeAreaFactor(1080, 2400, {1080, 1920}), 1.16129f, 1e-5);
  EXPECT_NEAR(SafeAreaFactor(1080, 1920, {1080, 1920}), 0.580645f, 1e-5);
  EXPECT_NEAR(SafeAreaFactor(1080, 2400, {750, 1334}), 2 / (1274.0f / 750), 1e-5);
  EXPECT_EQ(SafeAreaFactor(2400, 1080, {1080, 1920}), 0);
}

TEST_F(SafeAreaLayoutTest, TheTopInsetTakesTheOffsetLessTheAnchoredYAndKeepsTheHeight) {
  UseScreen({1080, 2400, 2300});
  auto panel = Panel();
  engine::Transform& rect = *panel->transform();
  rect.anchoredPosition = {12, -20};
  rect.sizeDelta = {300, 100};
  panel->AddComponent<UTopPosY>();
  engine.RunFrame();

  // Anchored to the parent's top edge, 71.67 below it, still 100 tall; x untouched.
  EXPECT_EQ(rect.anchorMin.y, 1);
  EXPECT_EQ(rect.anchorMax.y, 1);
  // The inset is 51.6667 - (-20) = 71.6667. The anchored position runs from the top edge to the
  // pivot, so the part of the height above the pivot is added; a pivot of 0.5 would give
  // -121.6667.
  EXPECT_NEAR(rect.anchoredPosition.y, -(71.6667f + 100 * (1 - rect.pivot.y)), 1e-3);
  EXPECT_EQ(uikit::RectOf(rect).height, 100);
  EXPECT_EQ(rect.anchoredPosition.x, 12);
  EXPECT_EQ(rect.sizeDelta.x, 300);
}

TEST_F(SafeAreaLayoutTest, TheHelpersActOnceAtStartAndFindTheScalerOnAnyAncestor) {
  UseScreen({1080, 1920, 1850});
  auto panel = Panel();
  auto deep = SceneObject::Create("Deep");
  deep->transform()->SetParent(panel->transform());
  deep->AddComponent<UPercentPosY>();
  // A helper acting every frame would have moved the object by 310 after three frames. The scaler
  // sits two levels up, so looking at the direct parent would not find it.
  engine.RunFrames(3);
  EXPECT_NEAR(deep->transform()->localPosition.y, -103.333f, 1e-3);
}

TEST_F(SafeAreaLayoutTest, WithoutACanvasScalerNothingMovesAndTheErrorIsLogged) {
  UseScreen({1080, 2400, 2300});
  auto lone = SceneObject::Create("Lone");
  lone->transform()->localPosition = {0, 10, 0};
  lone->AddComponent<UPercentPosY>();
  lone->AddComponent<UTopPosY>();
  engine.RunFrame();
  EXPECT_EQ(lone->transform()->localPosition.y, 10);
  // UTopPosY would have set this anchor to 1, so 0.5 shows that it stopped before touching the
  // rectangle.
  EXPECT_EQ(lone->transform()->anchorMin.y, 0.5f);
  EXPECT_TRUE(log.Contains("no canvas scaler on \"Lone\" or above it"));
}

}  // namespace
