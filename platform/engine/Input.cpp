#include "platform/engine/Input.h"

#include "platform/engine/Engine.h"

namespace engine {
namespace {

bool IsButton(int button) {
  return button >= 0 && button < InputState::kButtons;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
  Engine& engine = Engine::Current();
  return IsButton(button) &&
         engine.input().buttonDownFrame[static_cast<size_t>(button)] == engine.frameCount();
}

void Input::PressMouseButton(int button) {
  // Between frames the frame count already names the next frame.
  Engine& engine = Engine::Current();
  if (IsButton(button))
    engine.input().buttonDownFrame[static_cast<size_t>(button)] = engine.frameCount();
}

}  // namespace engine
