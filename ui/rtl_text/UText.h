#pragma once
// UText: shapes the first text component on its object or below it when it wakes, then removes
// itself, so it runs once per object.

#include "platform/engine/Behaviour.h"

class UText : public engine::Behaviour {
 protected:
  void Awake() override;
};
