#pragma once
// EventTrigger: a list of entries, each an event kind with its callbacks; a pointer event that
// reaches the component runs the callbacks of every entry of its kind, in list order.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/uikit/PointerEvents.h"
#include "platform/uikit/UiEvent.h"

namespace uikit {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

class EventTrigger : public engine::Behaviour, public PointerHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UiEvent<const PointerEventData&> callback;
  };

  // The entries; callers add and remove them freely (also from inside a callback).
  std::vector<Entry>& triggers() { return triggers_; }

  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  void Execute(EventTriggerType id, const PointerEventData& data);

  std::vector<Entry> triggers_;
};

}  // namespace uikit
