#pragma once
// The launcher scene, built in code: the canvas with the log viewer, the version text, the progress
// bar and status line, the device-id line and its copy area, the forced-update and network-error
// panels, and the object that carries CheckUpdate.

#include <functional>

#include "launcher/CheckUpdate.h"
#include "platform/engine/Ref.h"

namespace app {

inline constexpr const char* kLauncherScene = "Launcher";

// Registers the scene; `configure` runs on the launcher component before it wakes.
void RegisterLauncherScene(std::function<void(CheckUpdate&)> configure = {});

// The launcher component of the loaded scene, or none.
engine::Ref<CheckUpdate> FindLauncher();

}  // namespace app
