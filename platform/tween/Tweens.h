#pragma once
// Making tweens. Every tween starts on its own, with the default ease (out-quad), counts its time
// from the frame time at which it was made, and ends itself when it reaches its end. An engine
// must be running.

#include <functional>

#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace tween {

// A value from wherever `getter` reads it when the tween first runs, to `end`, written by
// `setter` every frame.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);
// A number from `from` to `to`; `on_step` receives it every frame.
Tween Float(float from, float to, float duration, std::function<void(float)> on_step);
// An empty sequence; fill it in the same frame.
Sequence NewSequence();

// Kills every running tween whose target is `target` (those inside sequences too); returns how
// many.
int Kill(const engine::Ref<engine::EngineObject>& target, bool complete = false);

}  // namespace tween
