#pragma once
// Rotate: a spinner. From its start it turns its object about the vertical axis at 100 degrees per
// second, keeping the x and z angles it started with.

#include "platform/device/Geometry.h"
#include "platform/engine/Behaviour.h"

class Rotate : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 100;

  // The object's world Euler angles, taken at start and then advanced.
  engine::Vector3 angle;

 protected:
  void Start() override;
  void Update() override;
};
