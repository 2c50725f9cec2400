#pragma once
// Frame time facts, valid during a frame of the running engine.

#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds from engine start to the start of this frame.
  static float time();
  static double timeAsDouble();
  static float deltaTime();
  static float fixedDeltaTime();
  static int64_t frameCount();
  // Seconds since engine start, read from the clock now.
  static float realtimeSinceStartup();
};

}  // namespace engine
