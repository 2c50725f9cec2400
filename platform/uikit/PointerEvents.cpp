/*
 * Delivers one pointer event to the handlers among an object's components. It copies the component
 * list, picks out the handlers, and checks and calls them one by one inside a guard, so a failing
 * handler does not stop the next.
 */
#include "platform/uikit/PointerEvents.h"

#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Guard.h"
#include "platform/engine/SceneObject.h"

namespace uikit {
namespace {

bool Receives(const engine::Component& component) {
  if (!component.IsAlive()) return false;
  auto* behaviour = dynamic_cast<const engine::Behaviour*>(&component);
  // A component that is not a behaviour has no enabled state to ask for, so being alive is enough.
  return !behaviour || behaviour->isActiveAndEnabled();
}

void Dispatch(PointerHandler& handler, PointerEventType type, const PointerEventData& data) {
  switch (type) {
    case PointerEventType::Enter:
      handler.OnPointerEnter(data);
      break;
    case PointerEventType::Exit:
      handler.OnPointerExit(data);
      break;
    case PointerEventType::Down:
      handler.OnPointerDown(data);
      break;
    case PointerEventType::Up:
      handler.OnPointerUp(data);
      break;
    case PointerEventType::Click:
      handler.OnPointerClick(data);
      break;
  }
}

}  // namespace

bool ExecutePointerEvent(engine::SceneObject& object, PointerEventType type,
                         const PointerEventData& data) {
  if (!object.activeInHierarchy()) return false;
  // A handler may add or destroy components; work on a copy of the list.
  std::vector<std::shared_ptr<engine::Component>> components = object.components();
  bool received = false;
  for (const auto& component : components) {
    auto* handler = dynamic_cast<PointerHandler*>(component.get());
    // Checked right before each delivery, so a component that an earlier handler destroyed or
    // disabled is passed over.
    if (!handler || !Receives(*component)) continue;
    // Set before the call, so a handler that throws still counts as having received the event.
    received = true;
    engine::RunGuarded([&] { Dispatch(*handler, type, data); });
  }
  return received;
}

}  // namespace uikit
