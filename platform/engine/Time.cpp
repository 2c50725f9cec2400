/*
 * Forwards to the current engine and stores no time of its own; the fixed step is a constant of
 * Engine.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace engine {

float Time::time() {
  // A float gets coarse as time grows: past 16384 seconds its neighbours lie about 2 ms apart.
  return static_cast<float>(Engine::Current().time());
}
double Time::timeAsDouble() {
  return Engine::Current().time();
}
float Time::deltaTime() {
  return Engine::Current().deltaTime();
}
float Time::fixedDeltaTime() {
  return Engine::kFixedDeltaTime;
}
int64_t Time::frameCount() {
  return Engine::Current().frameCount();
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(Engine::Current().realtimeSinceStartup());
}

float Time::timeScale() {
  return Engine::Current().timeScale();
}
void Time::SetTimeScale(float scale) {
  Engine::Current().SetTimeScale(scale);
}

}  // namespace engine
