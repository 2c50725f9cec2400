/*
 * Runs the click listeners for left-button clicks and direct calls alike.
 */
#include "platform/uikit/Button.h"

namespace uikit {

void Button::Click() {
  if (isActiveAndEnabled()) on_click_.Invoke();
}

void Button::OnPointerClick(const PointerEventData& data) {
  if (data.button == PointerButton::Left) Click();
}

}  // namespace uikit
