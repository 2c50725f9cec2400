#pragma once
// The engine's record of one started routine.

#include <string>

#include "platform/engine/Routine.h"

namespace engine {

class Behaviour;

struct RoutineState {
  Routine::Handle handle;
  const Behaviour* owner = nullptr;
  std::string name;
  bool running = false;   // inside a step right now
  bool finished = false;  // returned, failed or stopped

  ~RoutineState() {
    if (handle) handle.destroy();
  }
  void ReleaseFrame() {
    if (handle) handle.destroy();
    handle = {};
  }
};

}  // namespace engine
