#pragma once
// The launcher's two small waiting routines, for a component to start: one waits for an active
// scene object of a name, one for a time. The start-up road itself starts neither.

#include <functional>
#include <string>

#include "platform/engine/Routine.h"

// Checks every frame, from the first, for an active object named `name`; calls back one frame
// after the first successful check.
engine::Routine WaitForObject(std::function<void()> callback, std::string name);
engine::Routine WaitForTime(std::function<void()> action, float seconds);
