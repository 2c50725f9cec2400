// The widget members that scripts reach, called from C# in a real script domain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/uikit/PointerEvents.h"
#include "platform/uikit/Text.h"
#include "tests/widgets/ScriptedWidgetFixture.h"
#include "ui/rtl_text/TextBindings.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/WidgetBindings.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

class WidgetScriptsTest : public widgettest::ScriptedWidgetFixture {
 protected:
  // LoadScripts uses fatal assertions, and a fatal failure during SetUp makes GoogleTest skip the
  // test body, so the tests can use the domain without checking it.
  void SetUp() override { LoadScripts(); }

  Ref<UButton> StartedButton() {
    auto object = SceneObject::Create("Button");
    object->transform()->localScale = {2, 2, 2};
    Ref<UButton> button = object->AddComponent<UButton>();
    // This frame starts the button at scale 2, the value that a later press shrinks to 1.8 and a
    // click restores.
    engine.RunFrame();
    return button;
  }

  bool NoScriptFailures() const {
    for (const auto& entry : log.Entries()) {
      if (entry.type == engine::LogType::Exception) return false;
    }
    return true;
  }
};

TEST_F(WidgetScriptsTest, ScriptsReadAndWriteTheSwitchesAndClickTheButton) {
  Ref<UButton> button = StartedButton();
  script::ScriptValue wrapper = UButtonBindings::Wrap(*domain, *button);
  // Both switches are on by default; the text is C#'s spelling of the two booleans.
  EXPECT_EQ(CallText("Switches", {wrapper}), u"True,True");

  ASSERT_TRUE(Call("Set", {wrapper, false, false}).Ok());
  // Reading the native fields directly shows that the script's write reached the component and not
  // just the wrapper.
  EXPECT_FALSE(button->IsScale);
  EXPECT_FALSE(button->IsAudio);
  EXPECT_EQ(CallText("Switches", {wrapper}), u"False,False");
  uikit::ExecutePointerEvent(*button->gameObject(), uikit::PointerEventType::Down);
  ASSERT_TRUE(Call("Click", {wrapper}).Ok());
  EXPECT_EQ(button->transform()->localScale, (Vector3{2, 2, 2})) << "not scaling: never shrank";
  EXPECT_EQ(Played(), u"");

  ASSERT_TRUE(Call("Set", {wrapper, true, true}).Ok());
  uikit::ExecutePointerEvent(*button->gameObject(), uikit::PointerEventType::Down);
  EXPECT_EQ(button->transform()->localScale, (Vector3{1.8f, 1.8f, 1.8f}));
  ASSERT_TRUE(Call("Click", {wrapper}).Ok());
  EXPECT_EQ(button->transform()->localScale, (Vector3{2, 2, 2}));
  // The recorder keeps its entries for the whole test, so a single btn_click also confirms that
  // the earlier click with audio off added nothing.
  EXPECT_EQ(Played(), u"btn_click");
}

TEST_F(WidgetScriptsTest, AWrapperOfADestroyedButtonReadsOffAndClicksNothing) {
  Ref<UButton> button = StartedButton();
  script::ScriptValue wrapper = UButtonBindings::Wrap(*domain, *button);
  engine::Destroy(button->gameObject());
  // The frame lets the destruction finish before the wrapper is used again.
  engine.RunFrame();
  // The switches were on when the button was destroyed, so False comes from the missing object and
  // not from old values.
  EXPECT_EQ(CallText("Switches", {wrapper}), u"False,False");
  // Ok means that the call came back without an exception in the script; the write simply has no
  // target.
  EXPECT_TRUE(Call("Set", {wrapper, true, true}).Ok());
  EXPECT_TRUE(Call("Click", {wrapper}).Ok());
  EXPECT_EQ(Played(), u"");
  EXPECT_TRUE(NoScriptFailures());
}

TEST_F(WidgetScriptsTest, ScriptsReadTheSceneCurveAndReplaceIt) {
  auto holder = SceneObject::Create("Curves")->AddComponent<AnimationCurveManagr>();
  holder->GameCardCure.keys = {{0, 0, 0, 1}, {0.5f, 2, 1, 0}};
  // Each key prints as its four numbers joined by colons and closed by a semicolon, in list order.
  EXPECT_EQ(CallText("ReadCurve"), u"0:0:0:1;0.5:2:1:0;");

  ASSERT_TRUE(Call("WriteCurve").Ok());
  EXPECT_EQ(holder->GameCardCure.keys, (std::vector<engine::Keyframe>{{0, 0, 0, 0}, {1, 1, 0, 0}}));
  const struct {
    float time;
    // With flat tangents the curve from 0 to 1 is 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 =
    // 0.15625. Times before the first key or after the last take that key's value.
    float value;
  } samples[] = {{-1, 0}, {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {1, 1}, {3, 1}};
  for (const auto& sample : samples) {
    auto result = Call("Evaluate", {sample.time});
    ASSERT_TRUE(result.Ok());
    EXPECT_FLOAT_EQ(std::get<float>(result.value), sample.value) << sample.time;
  }

  ASSERT_TRUE(Call("ClearCurve").Ok());
  EXPECT_TRUE(holder->GameCardCure.keys.empty());
  EXPECT_EQ(CallText("ReadCurve"), u"");
  // A curve without keys evaluates to 0.
  EXPECT_EQ(std::get<float>(Call("Evaluate", {0.5f}).value), 0);
}

TEST_F(WidgetScriptsTest, ACurveHolderMadeOnDemandStartsWithoutKeys) {
  // No holder was placed in the scene, so this first read from the script has to create one.
  EXPECT_EQ(CallText("ReadCurve"), u"");
  ASSERT_TRUE(Call("WriteCurve").Ok());
  // The native side sees the script's two keys, so both sides use the same holder.
  EXPECT_EQ(SingletonComponent<AnimationCurveManagr>::Instance()->GameCardCure.keys.size(), 2u);
}

TEST_F(WidgetScriptsTest, ChangeAlphaKeepsTheColourInBothForms) {
  auto text = SceneObject::Create("Label")->AddComponent<uikit::Text>();
  text->SetColor({1, 0, 0, 1});
  script::ScriptValue wrapper = TextBindings::Wrap(*domain, *text);
  ASSERT_TRUE(Call("Fade", {wrapper, 0.5f}).Ok());
  EXPECT_EQ(text->color(), (uikit::Color{1, 0, 0, 0.5f}));
  // A different alpha tells this call's effect apart from that of the first form.
  ASSERT_TRUE(Call("FadeAsExtension", {wrapper, 0.25f}).Ok());
  EXPECT_EQ(text->color(), (uikit::Color{1, 0, 0, 0.25f}));
  // The script returns the exception's name as text, so the exception is caught in C#; had it
  // escaped, CallText would give "<failed>".
  EXPECT_EQ(CallText("FadeNull"), u"NullReferenceException");
}

}  // namespace
