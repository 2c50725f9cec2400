// The press-scale buttons on the virtual clock, with the scripts' "PlaySound" served by a C#
// recorder in a real script domain.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/uikit/PointerEvents.h"
#include "tests/widgets/ScriptedWidgetFixture.h"
#include "ui/widgets/UButton.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using uikit::PointerEventType;

constexpr Vector3 kTwo{2, 2, 2};

class PressScaleButtonTest : public widgettest::ScriptedWidgetFixture {
 protected:
  // A started button of type T at `scale`.
  template <class T>
  Ref<T> Button(Vector3 scale = kTwo) {
    auto object = SceneObject::Create("Button");
    // The scale is set before the component is added and the frame runs, so the button starts with
    // it. A scale set after this helper returns counts as a later change.
    object->transform()->localScale = scale;
    Ref<T> button = object->AddComponent<T>();
    engine.RunFrame();
    return button;
  }

  static Vector3 After(const Ref<PressScaleButton>& button, PointerEventType event) {
    // The scale is read straight after the event, with no frame between, so these tests require
    // press and release to act at once.
    uikit::ExecutePointerEvent(*button->gameObject(), event);
    return button->transform()->localScale;
  }
};

TEST_F(PressScaleButtonTest, UButtonShrinksToNinetyPercentAndClickAsksForTheClickSound) {
  LoadScripts();
  auto button = Button<UButton>();
  EXPECT_EQ(After(button, PointerEventType::Down), (Vector3{1.8f, 1.8f, 1.8f}));
  EXPECT_EQ(Played(), u"");
  EXPECT_EQ(After(button, PointerEventType::Click), kTwo);
  EXPECT_EQ(Played(), u"btn_click");
}

TEST_F(PressScaleButtonTest, UButtonTwoShrinksToNinetyThreePercentOfUnitAndReturnsToItsOwnScale) {
  LoadScripts();
  auto button = Button<UButtonTwo>();
  // 0.93 is taken of scale 1, not of the button's own 2, which would give 1.86.
  EXPECT_EQ(After(button, PointerEventType::Down), (Vector3{0.93f, 0.93f, 0.93f}));
  EXPECT_EQ(After(button, PointerEventType::Exit), kTwo);
  // Pressing again after the exit shows that the shrunken 0.93 was not kept as the scale to return
  // to.
  EXPECT_EQ(After(button, PointerEventType::Down), (Vector3{0.93f, 0.93f, 0.93f}));
  EXPECT_EQ(After(button, PointerEventType::Click), kTwo);
  EXPECT_EQ(Played(), u"btn_click");
}

TEST_F(PressScaleButtonTest, TheSwitchesChooseTheSoundSilenceTheClickAndFreezeTheScale) {
  LoadScripts();
  auto back = Button<UButton>();
  back->IsClick = false;
  auto silent = Button<UButtonTwo>();
  silent->IsAudio = false;
  auto fixed = Button<UButton>();
  fixed->IsScale = false;

  for (PointerEventType event :
       {PointerEventType::Down, PointerEventType::Click, PointerEventType::Down}) {
    EXPECT_EQ(After(fixed, event), kTwo);
  }
  EXPECT_EQ(After(fixed, PointerEventType::Exit), kTwo);
  After(back, PointerEventType::Click);
  After(silent, PointerEventType::Down);
  EXPECT_EQ(After(silent, PointerEventType::Click), kTwo);
  // The click on the fixed button gives btn_click, since IsScale leaves the sound alone. The one
  // with IsClick off gives btn_back, and the silent one adds nothing though its scale is restored.
  EXPECT_EQ(Played(), u"btn_click,btn_back");
}

TEST_F(PressScaleButtonTest, AButtonThatStartedAtScaleZeroShrinksFromItsGrownScale) {
  auto button = Button<UButton>({0, 0, 0});
  button->transform()->localScale = {10, 10, 10};
  // 10 * 0.9 = 9, and the exit goes back to 10, so both follow the scale at the press and not the
  // zero seen at start.
  EXPECT_EQ(After(button, PointerEventType::Down), (Vector3{9, 9, 9}));
  EXPECT_EQ(After(button, PointerEventType::Exit), (Vector3{10, 10, 10}));
}

// Without a script domain, with scripts that have no "PlaySound" and after the domain is gone, a
// click still restores the scale and calls nothing.
TEST_F(PressScaleButtonTest, AClickWithoutTheScriptsSoundCallsNothingAndStillRestores) {
  // No domain exists yet, and Played() would dereference the null pointer, so this test checks the
  // scale and the log instead.
  auto button = Button<UButton>();
  After(button, PointerEventType::Down);
  EXPECT_EQ(After(button, PointerEventType::Click), kTwo);

  LoadScripts(false);
  After(button, PointerEventType::Down);
  EXPECT_EQ(After(button, PointerEventType::Click), kTwo);

  // The script host still holds this domain, so the next click meets a disposed domain rather than
  // a null one.
  domain->Dispose();
  After(button, PointerEventType::Down);
  EXPECT_EQ(After(button, PointerEventType::Click), kTwo);
  for (const auto& entry : log.Entries())
    EXPECT_NE(entry.type, engine::LogType::Exception);
}

}  // namespace
