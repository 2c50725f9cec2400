#pragma once
// Camera: marks an object that renders the scene (headless, nothing is drawn); the other components
// of its object may post-process the rendered image.

#include "platform/engine/Behaviour.h"

namespace engine {

class Camera : public Behaviour {};

}  // namespace engine
