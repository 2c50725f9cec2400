#include "launcher/WaitRoutines.h"

#include "platform/engine/SceneObject.h"

engine::Routine WaitForObject(std::function<void()> callback, std::string name) {
  while (!engine::SceneObject::Find(name))
    co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (callback) callback();
}

engine::Routine WaitForTime(std::function<void()> action, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (action) action();
}
