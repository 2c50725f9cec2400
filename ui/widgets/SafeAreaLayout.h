#pragma once
// The safe-area helpers: once, when they start, on a screen with a notch (NotchOffset),
// UPercentPosY moves its object down by the offset and UTopPosY insets its rectangle from the
// parent's top edge by the offset less its anchored y, keeping its height. Later screen changes are
// not followed.

#include "platform/engine/Behaviour.h"

class UPercentPosY : public engine::Behaviour {
 protected:
  void Start() override;
};

class UTopPosY : public engine::Behaviour {
 protected:
  void Start() override;
};
