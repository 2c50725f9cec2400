#pragma once
// A tiny scene that shows the frame loop running: a behaviour logs a few frames, then quits.

namespace app {

void RegisterSampleScene();

}  // namespace app
