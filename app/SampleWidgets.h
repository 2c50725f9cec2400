#pragma once
// The sample game's widgets, placed by native code until scenes come from scene files: a canvas
// with a press-scale button that pops up a reward tip. A headless run has no player, so a stand-in
// taps the button once (pointer down, then the click a few frames later): the button shrinks and
// returns, asks the scripts for its click sound, and the tip grows into view.

#include "launcher/CheckUpdate.h"

namespace app {

inline constexpr const char* kSampleButton = "RewardButton";

// Places the widgets in the active scene each time the launcher's road reaches the running game
// (chained to any state listener the launcher already has); a scene that has them keeps them.
void PlaceSampleWidgetsWhenRunning(CheckUpdate& launcher);

}  // namespace app
