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
  // The pace of game time against real time (1 by default, 0 pauses). The delayed calls of
  // scripts wait by it; a negative scale is taken as 0.
  static float timeScale();
  static void SetTimeScale(float scale);
};

}  // namespace engine
