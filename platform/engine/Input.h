#pragma once
// Mouse input of the running engine. Headless, nothing reads a device: tests and tools press a
// button with PressMouseButton, and the frame that runs then (or is running) sees it go down.

#include <array>
#include <cstdint>

namespace engine {

// Per engine: the frame in which each mouse button last went down.
struct InputState {
  static constexpr int kButtons = 3;
  std::array<int64_t, kButtons> buttonDownFrame{-1, -1, -1};
};

class Input {
 public:
  // Whether mouse button `button` (0 primary, 1 secondary, 2 middle) went down in this frame;
  // false for any other number.
  static bool GetMouseButtonDown(int button);
  // A press of `button` in the running frame, or between frames in the next one.
  static void PressMouseButton(int button);
};

}  // namespace engine
