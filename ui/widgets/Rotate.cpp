#include "ui/widgets/Rotate.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void Rotate::Start() {
  angle = transform()->eulerAngles();
}

void Rotate::Update() {
  angle.y += engine::Time::deltaTime() * kDegreesPerSecond;
  transform()->SetEulerAngles(angle);
}
