#pragma once
// Pointer events: what the event system hands to the components of the object under the pointer.
// Headless, nothing hit-tests; tests and tools deliver events to an object with
// ExecutePointerEvent.

#include "platform/device/Geometry.h"

namespace engine {
class SceneObject;
}

namespace uikit {

enum class PointerEventType { Enter, Exit, Down, Up, Click };

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
  engine::Vector2 position;
  engine::Vector2 pressPosition;
  PointerButton button = PointerButton::Left;
  int clickCount = 1;
  int pointerId = 0;
};

// Implemented by components that react to pointer events; every handler does nothing by default.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
};

// Delivers the event to every pointer handler on `object` that is active and enabled, each in its
// own guard. Returns whether any handler received it.
bool ExecutePointerEvent(engine::SceneObject& object, PointerEventType type,
                         const PointerEventData& data = {});

}  // namespace uikit
