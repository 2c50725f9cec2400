/*
 * Maps each pointer callback to its event kind and runs the matching entries through one shared
 * loop.
 */
#include "platform/uikit/EventTrigger.h"

namespace uikit {

void EventTrigger::OnPointerEnter(const PointerEventData& data) {
  Execute(EventTriggerType::PointerEnter, data);
}
void EventTrigger::OnPointerExit(const PointerEventData& data) {
  Execute(EventTriggerType::PointerExit, data);
}
void EventTrigger::OnPointerDown(const PointerEventData& data) {
  Execute(EventTriggerType::PointerDown, data);
}
void EventTrigger::OnPointerUp(const PointerEventData& data) {
  Execute(EventTriggerType::PointerUp, data);
}
void EventTrigger::OnPointerClick(const PointerEventData& data) {
  Execute(EventTriggerType::PointerClick, data);
}

void EventTrigger::Execute(EventTriggerType id, const PointerEventData& data) {
  // By index: a callback may change the list, and each step reads it afresh.
  for (size_t i = 0; i < triggers_.size(); ++i) {
    // Invoke runs from its own copy of the listeners, so a callback may erase this entry or make
    // the vector reallocate. An entry appended during the pass is still reached by it.
    if (triggers_[i].eventID == id) triggers_[i].callback.Invoke(data);
  }
}

}  // namespace uikit
