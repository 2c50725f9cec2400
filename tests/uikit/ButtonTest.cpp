/*
 * Checks how a button turns clicks into listener calls, both through Click and through pointer
 * events. The listeners append to a journal, whose order and length show who ran, and the
 * fixture's log shows what went wrong on the way. A click must cope with listeners that throw or
 * that change the list while it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/PointerEvents.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using uikit::Button;

class ButtonTest : public testsupport::EngineFixture {
 protected:
  Ref<SceneObject> object = SceneObject::Create("Retry");
  Ref<Button> button = object->AddComponent<Button>();
  std::vector<std::string> journal;
};

TEST_F(ButtonTest, ListenersRunInOrderOnEveryClick) {
  button->onClick().AddListener([this] { journal.push_back("a"); });
  button->onClick().AddListener([this] { journal.push_back("b"); });
  button->Click();
  button->Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a", "b"}));
  EXPECT_EQ(button->onClick().listenerCount(), 2);
}

TEST_F(ButtonTest, RemoveAllInsideAListenerEndsThemFromTheNextClick) {
  button->onClick().AddListener([this] {
    journal.push_back("first");
    // The running click goes through the listeners it began with: second still runs, and added has
    // to wait. This listener also removes itself and then uses its captured this, so the call has
    // to keep it alive.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([this] { journal.push_back("added"); });
  });
  button->onClick().AddListener([this] { journal.push_back("second"); });

  button->Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(button->onClick().listenerCount(), 1);
  button->Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "added"}));
}

TEST_F(ButtonTest, AThrowingListenerIsLoggedAndTheNextStillRuns) {
  button->onClick().AddListener([] { throw std::runtime_error("listener broke"); });
  button->onClick().AddListener([this] { journal.push_back("after"); });
  button->Click();
  EXPECT_TRUE(log.Contains("listener broke"));
  // The later listener runs although the exception came first, so a throw ends just the listener
  // it came from.
  EXPECT_EQ(journal, (std::vector<std::string>{"after"}));
}

TEST_F(ButtonTest, EmptyListenerIsIgnored) {
  button->onClick().AddListener(nullptr);
  EXPECT_EQ(button->onClick().listenerCount(), 0);
  button->Click();
  EXPECT_TRUE(log.Messages().empty());
}

TEST_F(ButtonTest, OnlyAnActiveEnabledButtonIsPressed) {
  button->onClick().AddListener([this] { journal.push_back("click"); });
  object->SetActive(false);
  button->Click();
  object->SetActive(true);
  button->SetEnabled(false);
  button->Click();
  EXPECT_TRUE(journal.empty());
  button->SetEnabled(true);
  // The clicks made while inactive or disabled are lost, not kept for later, so the count ends at
  // 1.
  button->Click();
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ButtonTest, PointerClickPressesOnlyWithTheLeftButton) {
  button->onClick().AddListener([this] { journal.push_back("click"); });
  uikit::PointerEventData right;
  right.button = uikit::PointerButton::Right;
  // The event counts as handled even though the right button presses nothing.
  EXPECT_TRUE(uikit::ExecutePointerEvent(*object, uikit::PointerEventType::Click, right));
  EXPECT_TRUE(journal.empty());
  // Without data the event stands for the left button.
  EXPECT_TRUE(uikit::ExecutePointerEvent(*object, uikit::PointerEventType::Click));
  EXPECT_EQ(journal.size(), 1u);
  // Other pointer events do not press it.
  uikit::ExecutePointerEvent(*object, uikit::PointerEventType::Down);
  uikit::ExecutePointerEvent(*object, uikit::PointerEventType::Up);
  EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
