#pragma once
// Button: runs its click listeners when it is clicked (a left-button pointer click, or Click()).

#include "platform/engine/Behaviour.h"
#include "platform/uikit/PointerEvents.h"
#include "platform/uikit/UiEvent.h"

namespace uikit {

class Button : public engine::Behaviour, public PointerHandler {
 public:
  UiEvent<>& onClick() { return on_click_; }

  // A press: the click listeners run when the button is active and enabled; otherwise nothing.
  void Click();

  void OnPointerClick(const PointerEventData& data) override;

 private:
  UiEvent<> on_click_;
};

}  // namespace uikit
