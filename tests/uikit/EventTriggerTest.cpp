/*
 * Checks how an event trigger passes pointer events to its list of entries. AddEntry builds an
 * entry whose listener writes its name and the event's x position to the journal, so one string
 * shows both the choice of entry and the data that reached it. The return value of
 * ExecutePointerEvent tells whether something on the object took the event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/uikit/EventTrigger.h"
#include "platform/uikit/PointerEvents.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using uikit::EventTrigger;
using uikit::EventTriggerType;
using uikit::PointerEventData;
using uikit::PointerEventType;

class EventTriggerTest : public testsupport::EngineFixture {
 protected:
  void AddEntry(EventTriggerType type, std::string name) {
    trigger->triggers().push_back({type, {}});
    // The listener goes into the stored entry through back(), and it captures name by value
    // because it outlives this call.
    trigger->triggers().back().callback.AddListener([this, name](const PointerEventData& data) {
      journal.push_back(name + "@" + std::to_string(static_cast<int>(data.position.x)));
    });
  }

  Ref<SceneObject> area = SceneObject::Create("CopyArea");
  Ref<EventTrigger> trigger = area->AddComponent<EventTrigger>();
  std::vector<std::string> journal;
};

TEST_F(EventTriggerTest, AnEventRunsTheEntriesOfItsKindInListOrder) {
  AddEntry(EventTriggerType::PointerClick, "click1");
  AddEntry(EventTriggerType::PointerDown, "down");
  AddEntry(EventTriggerType::PointerClick, "click2");
  PointerEventData data;
  data.position = {12, 34};

  EXPECT_TRUE(uikit::ExecutePointerEvent(*area, PointerEventType::Click, data));
  // The down entry lies between the two clicks and is passed over; the x of 12 gives the suffix.
  EXPECT_EQ(journal, (std::vector<std::string>{"click1@12", "click2@12"}));
  journal.clear();
  uikit::ExecutePointerEvent(*area, PointerEventType::Down, data);
  // No entry is of this kind, so the journal gets nothing from it.
  uikit::ExecutePointerEvent(*area, PointerEventType::Enter, data);
  EXPECT_EQ(journal, (std::vector<std::string>{"down@12"}));
}

TEST_F(EventTriggerTest, ACallbackMayReplaceTheWholeList) {
  trigger->triggers().push_back({EventTriggerType::PointerClick, {}});
  trigger->triggers().back().callback.AddListener([this](const PointerEventData&) {
    journal.push_back("old");
    // This empties the list that the running event is walking, including the entry whose listener
    // is executing; both the walk and the call must survive that.
    trigger->triggers().clear();
    AddEntry(EventTriggerType::PointerClick, "new");
  });

  uikit::ExecutePointerEvent(*area, PointerEventType::Click);
  // The new entry took the place this click had already passed; the next click reaches it.
  EXPECT_EQ(journal, (std::vector<std::string>{"old"}));
  ASSERT_EQ(trigger->triggers().size(), 1u);
  journal.clear();
  uikit::ExecutePointerEvent(*area, PointerEventType::Click);
  // An event sent without data has an x of 0.
  EXPECT_EQ(journal, (std::vector<std::string>{"new@0"}));
}

TEST_F(EventTriggerTest, InactiveOrDisabledTriggersReceiveNothing) {
  AddEntry(EventTriggerType::PointerClick, "click");
  trigger->SetEnabled(false);
  EXPECT_FALSE(uikit::ExecutePointerEvent(*area, PointerEventType::Click));
  // Enabled again, so that the inactive object alone is the reason for the next refusal.
  trigger->SetEnabled(true);
  area->SetActive(false);
  EXPECT_FALSE(uikit::ExecutePointerEvent(*area, PointerEventType::Click));
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventTriggerTest, AnObjectWithoutHandlersTakesNoEvent) {
  auto plain = SceneObject::Create("plain");
  EXPECT_FALSE(uikit::ExecutePointerEvent(*plain, PointerEventType::Click));
}

}  // namespace
