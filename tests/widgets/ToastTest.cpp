/*
 * Plays toasts on a controlled clock and compares text, height, opacity and scale at chosen
 * instants. A show slides in for 0.25 s, holds until 1.25 s, fades until 1.75 s and then drops to
 * zero scale. The tests cover that course, a show that interrupts another, a toast built on
 * demand, one assembled in a scene, and one destroyed in the middle of a show.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/device/Debug.h"
#include "platform/engine/Lookup.h"
#include "platform/engine/SceneObject.h"
#include "platform/uikit/Image.h"
#include "tests/tween/TweenFixture.h"
#include "ui/widgets/Toast.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

constexpr Vector3 kZero{0, 0, 0};

class ToastTest : public tweentest::TweenFixture {
 protected:
  // Returns the scene's toast if there is one and otherwise builds one, so a test that wants its
  // own must add it before calling this.
  static Ref<Toast> TheToast() { return SingletonComponent<Toast>::Instance(); }

  // What the strip shows now.
  struct Strip {
    std::u16string text;
    float y;
    float alpha;
    Vector3 scale;
  };
  // Copies the values, so a strip taken earlier does not change as the clock moves on.
  static Strip Now(const Toast& toast) {
    return {toast.mContent->text(), toast.mToast->localPosition.y, toast.mCg->alpha(),
            toast.mToast->localScale};
  }

  bool LoggedAnError() const {
    for (const auto& entry : log.Entries()) {
      if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception)
        return true;
    }
    return false;
  }
};

TEST_F(ToastTest, AShowSlidesInHoldsFadesAndShrinks) {
  for (const std::u16string& text : {std::u16string(u"تم نسخ"), std::u16string()}) {
    SCOPED_TRACE(text.size());
    // The instants below count from zero, so the second pass, with the empty text, needs a fresh
    // start.
    StartOver();
    Ref<Toast> toast = TheToast();
    toast->Show(text, -30, 0);
    Strip at_start = Now(*toast);
    EXPECT_EQ(at_start.text, text);
    EXPECT_EQ(at_start.y, -30);
    EXPECT_EQ(at_start.alpha, 1);
    EXPECT_EQ(at_start.scale, Vector3::One());

    // Halfway through the slide, sin(45°) = 0.7071 gives y = -30 + 21.21 = -8.79. Halfway through
    // the fade, out-quad gives 1 - 0.5 * 0.5 = 0.75, leaving alpha 0.25. At 1/64 s before the end
    // the fade has run 0.484375 of 0.5 s, which is 31/32, and the scale is still one.
    const struct {
      double time;
      float y;
      float alpha;
      Vector3 scale;
    } instants[] = {
        {0.125, -30 + 30 * 0.70710678f, 1, Vector3::One()},  // out-sine at half time
        {0.25, 0, 1, Vector3::One()},
        {1.0, 0, 1, Vector3::One()},
        {1.25, 0, 1, Vector3::One()},
        {1.5, 0, 0.25f, Vector3::One()},  // the fade uses the default out-quad
        {1.75 - 1.0 / 64, 0, 1 - tween::Evaluate(tween::kDefaultEase, 31.0f / 32), Vector3::One()},
        {1.75, 0, 0, kZero},
        {3, 0, 0, kZero},
    };
    for (const auto& instant : instants) {
      RunTo(instant.time);
      Strip strip = Now(*toast);
      EXPECT_NEAR(strip.y, instant.y, 1e-4) << instant.time;
      EXPECT_NEAR(strip.alpha, instant.alpha, 1e-5) << instant.time;
      EXPECT_EQ(strip.scale, instant.scale) << instant.time;
      EXPECT_EQ(strip.text, text);
    }
  }
  EXPECT_FALSE(LoggedAnError());
}

TEST_F(ToastTest, ASecondShowStartsOverAtOnce) {
  Ref<Toast> toast = TheToast();
  toast->Show(u"first", -30, 0);
  // Halfway through the fade, so the second show has a changed alpha to restore.
  RunTo(1.5);
  EXPECT_NEAR(toast->mCg->alpha(), 0.25f, 1e-5);

  toast->Show(u"second", -30, 0);
  Strip restarted = Now(*toast);
  EXPECT_EQ(restarted.text, u"second");
  EXPECT_EQ(restarted.y, -30);
  EXPECT_EQ(restarted.alpha, 1);
  EXPECT_EQ(restarted.scale, Vector3::One());

  // The first show would have ended at 1.75; its end never comes.
  RunTo(1.75);
  EXPECT_EQ(toast->mToast->localScale, Vector3::One());
  EXPECT_EQ(toast->mCg->alpha(), 1);
  // Only 0.25 s into the second show, so its slide has just ended.
  EXPECT_EQ(toast->mToast->localPosition.y, 0);
  // The second show ends at 1.5 + 1.75 = 3.25; just before that the scale must still be one.
  RunTo(1.5 + 1.75 - 1.0 / 64);
  EXPECT_EQ(toast->mToast->localScale, Vector3::One());
  RunTo(1.5 + 1.75);
  EXPECT_EQ(toast->mToast->localScale, kZero);
  EXPECT_EQ(toast->mContent->text(), u"second");
}

TEST_F(ToastTest, OnDemandToastLivesOnOneHiddenObjectWithItsOwnStrip) {
  Ref<Toast> toast = TheToast();
  EXPECT_EQ(TheToast(), toast);
  toast->Show(u"x", -30, 0);
  Ref<SceneObject> holder = toast->gameObject();
  EXPECT_EQ(holder->hideFlags(), engine::HideFlags::HideAndDontSave);
  EXPECT_EQ(toast->mToast->parent(), holder->transform());
  EXPECT_EQ(toast->mContent->transform()->parent(), toast->mToast);
  EXPECT_NE(toast->mToast->GetComponent<uikit::Image>(), nullptr);
  EXPECT_EQ(engine::FindObjectsOfType<Toast>(true).size(), 1u);

  toast->Show(u"y", -30, 0);  // builds nothing more
  // One strip under the holder and one label under the strip, even after two shows.
  EXPECT_EQ(holder->transform()->childCount(), 1);
  EXPECT_EQ(toast->mToast->childCount(), 1);
}

TEST_F(ToastTest, ASceneToastUsesItsOwnPartsAndDrawsAboveItsSiblings) {
  auto canvas = SceneObject::Create("Canvas");
  auto strip = SceneObject::Create("Toast");
  strip->transform()->SetParent(canvas->transform());
  auto label = SceneObject::Create("Text");
  label->transform()->SetParent(strip->transform());
  // Added after the strip, so the panel starts as child 1 and the strip as child 0.
  auto panel = SceneObject::Create("Panel");
  panel->transform()->SetParent(canvas->transform());

  Ref<Toast> toast = canvas->AddComponent<Toast>();
  toast->mToast = strip->transform();
  toast->mContent = label->AddComponent<uikit::Text>();
  toast->mCg = strip->AddComponent<uikit::CanvasGroup>();
  // Confirms that the singleton picked up the scene's component and did not build another.
  ASSERT_EQ(TheToast(), toast);

  toast->Show(u"hello", 100, 160);
  // Show moved the strip behind the panel in child order, and later siblings are drawn on top.
  EXPECT_EQ(canvas->transform()->GetChild(1), strip->transform());
  EXPECT_EQ(strip->transform()->childCount(), 1);
  EXPECT_EQ(label->GetComponent<uikit::Text>()->text(), u"hello");
  RunTo(0.25);
  EXPECT_FLOAT_EQ(strip->transform()->localPosition.y, 160);
  RunTo(1.75);
  EXPECT_EQ(strip->transform()->localScale, kZero);
}

TEST_F(ToastTest, ADestroyedToastEndsItsShowQuietly) {
  Ref<Toast> toast = TheToast();
  toast->Show(u"bye", -30, 0);
  // Falls in the hold, with the fade and the final shrink still to come; running to 2 passes the
  // times of both.
  RunTo(0.5);
  engine::Destroy(toast->gameObject());
  RunTo(2);
  EXPECT_FALSE(LoggedAnError());
  // Has to be checked before the next TheToast(), which would build a new one.
  EXPECT_FALSE(SingletonComponent<Toast>::IsBuild());
  // The next access makes a new one that shows as usual.
  StartOver();
  TheToast()->Show(u"again", -30, 0);
  RunTo(0.25);
  EXPECT_EQ(TheToast()->mToast->localPosition.y, 0);
}

}  // namespace
