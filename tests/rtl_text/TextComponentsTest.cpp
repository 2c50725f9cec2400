/*
 * Tests when the text components shape or wrap their label and what they leave behind. Work
 * happens at different moments: UText acts while it is being added, TextFixer a short delay after
 * enabling, and ArTextAutoTypeSet at its start, so most tests add a component, run frames and then
 * read the label. The line and colour tag steps of TextFixer are called directly, and the tag test
 * also sets the static state they share.
 */
#include <gtest/gtest.h>

#include "platform/device/Application.h"
#include "tests/rtl_text/ArabicTestLetters.h"
#include "tests/rtl_text/TextLayoutFixture.h"
#include "ui/rtl_text/ArTextAutoTypeSet.h"
#include "ui/rtl_text/TextFixer.h"
#include "ui/rtl_text/UText.h"

namespace rtl_text_test {
namespace {

const Text kWord = {kBeh, kAlef, kBeh};
const Text kShaped = {kBeh, kAlefFinal, kBehInitial};

class TextComponentsTest : public TextLayoutFixture {
 protected:
  // Puts the application in the not-playing state; call it before the frame in which the component
  // starts.
  void Preview() {
    engine::DeviceSettings settings;
    settings.isPlaying = false;
    engine::Application::Configure(settings);
  }
};

TEST_F(TextComponentsTest, UTextShapesTheFirstTextAtOrBelowItOnceAndLeaves) {
  auto parent = engine::SceneObject::Create("panel");
  auto label = MakeText(10, kWord);
  label->transform()->SetParent(parent->transform());
  auto utext = parent->AddComponent<UText>();
  // The returned reference already tests false, so callers cannot go on using the component.
  EXPECT_FALSE(utext);  // removed within its wake-up
  EXPECT_FALSE(parent->GetComponent<UText>());
  EXPECT_EQ(Hex(label->text()), Hex(kShaped));
}

TEST_F(TextComponentsTest, TextFixerShapesAfterEnablingButNeverTwice) {
  auto label = MakeText(10, kWord);
  auto fixer = label->gameObject()->AddComponent<TextFixer>();
  EXPECT_EQ(label->text(), kWord);  // 0.02 s later
  engine.RunFrames(3);
  EXPECT_EQ(Hex(label->text()), Hex(kShaped));

  // Enabled again without a new text: the shaped text stays as it is.
  label->gameObject()->SetActive(false);
  label->gameObject()->SetActive(true);
  engine.RunFrames(3);
  // Shaping the output again would reverse it back, hence the check that re-enabling leaves it
  // alone.
  EXPECT_EQ(Hex(label->text()), Hex(kShaped));

  // A new text is shaped at the next enabling.
  label->SetText(kWord + u" " + kWord);
  fixer->SetEnabled(false);
  fixer->SetEnabled(true);
  engine.RunFrames(3);
  EXPECT_EQ(Hex(label->text()), Hex(kShaped + u" " + kShaped));
}

TEST_F(TextComponentsTest, TextFixerWithoutTextComponentOnlyLogs) {
  auto object = engine::SceneObject::Create("bare");
  object->AddComponent<TextFixer>();
  engine.RunFrames(3);
  EXPECT_TRUE(log.Contains("TextFixer: no text component"));
}

TEST_F(TextComponentsTest, AutoTypeSetLaysOutAtStartInAPreview) {
  Preview();
  auto label = MakeText(4, kWord + u" " + kWord);
  label->gameObject()->AddComponent<ArTextAutoTypeSet>();
  engine.RunFrames(1);
  // The seven units exceed the width of four, so the line breaks at the space, which the line feed
  // replaces; two lines of 10 give the height of 20.
  EXPECT_EQ(Hex(label->text()), Hex(kShaped + u"\n" + kShaped));
  EXPECT_FLOAT_EQ(label->transform()->sizeDelta.y, 20);

  auto untouched = MakeText(4, kWord);
  // With this flag set the component leaves the text alone even in a preview.
  untouched->gameObject()->AddComponent<ArTextAutoTypeSet>()->useEditorModeTypeSet = true;
  engine.RunFrames(1);
  EXPECT_EQ(untouched->text(), kWord);
}

// While playing, layout is left to the scripts, and no script domain is loaded here.
TEST_F(TextComponentsTest, AutoTypeSetWhilePlayingWithoutScriptsChangesNothing) {
  auto label = MakeText(4, kWord);
  label->gameObject()->AddComponent<ArTextAutoTypeSet>();
  engine.RunFrames(1);
  EXPECT_EQ(label->text(), kWord);
  auto bare = engine::SceneObject::Create("bare")->AddComponent<ArTextAutoTypeSet>();
  bare->TypeSet();
  EXPECT_TRUE(log.Contains("ArTextAutoTypeSet: no text component"));
}

TEST_F(TextComponentsTest, FixTextWritesTheGeneratorsLinesBottomUp) {
  auto label = MakeText(4);
  auto fixer = label->gameObject()->AddComponent<TextFixer>();
  fixer->Holder.assign(1, u"ab cd ef");  // the generator wraps it into "ab ", "cd ", "ef"
  fixer->FixText();
  // The last generated line comes first, and a line feed stands between lines but not after the
  // final one.
  EXPECT_EQ(label->text(), u"ef\ncd \nab ");
}

TEST_F(TextComponentsTest, ColourTagsCutByALineBreakAreClosedAndReopened) {
  // These statics outlive any single component, so leftovers from earlier use must be cleared
  // first.
  TextFixer::tempcolor.clear();
  TextFixer::IsOneGroup = 0;
  TextFixer::FixedText.assign(TextFixer::kFixedTextSize, std::nullopt);
  TextFixer::FixedText[0] = u"a<color=#ff0000>bc";
  TextFixer::FixedText[1] = u"de</color>f";
  TextFixer::FixedText[2] = u"gh";
  auto fixer = engine::SceneObject::Create("tags")->AddComponent<TextFixer>();
  // Slots must be handled in ascending order, because each call relies on what the previous ones
  // stored. Slot 0 opens a colour without closing it, so it gets a closing tag; slot 1 then gets
  // the remembered opening tag in front; slot 2 needs nothing.
  for (int k = 0; k < 3; ++k)
    fixer->AddColorTag(k);
  EXPECT_EQ(*TextFixer::FixedText[0], u"a<color=#ff0000>bc</color>");
  EXPECT_EQ(*TextFixer::FixedText[1], u"<color=#ff0000>de</color>f");
  EXPECT_EQ(*TextFixer::FixedText[2], u"gh");  // two repairs: the group is closed
  EXPECT_EQ(TextFixer::IsOneGroup, 2);
  EXPECT_TRUE(log.Contains("index1:1"));
  EXPECT_TRUE(log.Contains("index1:-1"));

  // A tag too close to the end of its slot is cut at the end, not read beyond it.
  TextFixer::FixedText[3] = u"x<color";
  fixer->AddColorTag(3);
  // A full opening tag such as "<color=#ff0000>" has 15 units; here only 14 are stored.
  EXPECT_EQ(TextFixer::tempcolor, u"<color</color>");
}

}  // namespace
}  // namespace rtl_text_test
