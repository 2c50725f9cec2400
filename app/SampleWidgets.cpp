/*
 * Puts a small set of widgets into the scene when the launcher reaches Running, then taps the
 * button through a routine. PlaceSampleWidgetsWhenRunning hooks the state listener, and
 * PlaceSampleWidgets builds the objects and adds SampleTap, whose Start begins the tap.
 */
#include "app/SampleWidgets.h"

#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Input.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/CanvasScaler.h"
#include "platform/uikit/PointerEvents.h"
#include "ui/widgets/UButton.h"
#include "ui/widgets/WinChallengeTips.h"

namespace app {
namespace {

// Counted in frames, not seconds: the pointer goes down after 30 frame waits and the click follows
// 10 later, 40 after the routine starts.
constexpr int kFramesBeforePress = 30;
constexpr int kFramesPressed = 10;

// The headless player: one tap on its own object.
class SampleTap : public engine::Behaviour {
 protected:
  void Start() override { StartRoutine(Tap()); }

 private:
  engine::Routine Tap() {
    for (int i = 0; i < kFramesBeforePress; ++i)
      co_await engine::NextFrame{};
    engine::Input::PressMouseButton(0);
    uikit::ExecutePointerEvent(*gameObject(), uikit::PointerEventType::Down);
    for (int i = 0; i < kFramesPressed; ++i)
      co_await engine::NextFrame{};
    uikit::ExecutePointerEvent(*gameObject(), uikit::PointerEventType::Click);
  }
};

void PlaceSampleWidgets() {
  // Running can be reached more than once; finding the button by name prevents a second set.
  if (engine::SceneObject::Find(kSampleButton)) return;
  auto canvas = engine::SceneObject::Create("GameCanvas");
  canvas->AddComponent<uikit::CanvasScaler>()->referenceResolution = {1080, 1920};
  auto button = engine::SceneObject::Create(kSampleButton);
  button->transform()->SetParent(canvas->transform());
  auto tip = engine::SceneObject::Create("TipHow");
  tip->transform()->SetParent(button->transform());
  // Zero scale is the tip's hidden state, and TerminalReporter reads any x scale above 0 as shown.
  tip->transform()->localScale = {0, 0, 0};

  button->AddComponent<UButton>();
  button->AddComponent<uikit::Button>();
  button->AddComponent<WinChallengeRewardTip>()->TipHow = tip->transform();
  button->AddComponent<SampleTap>();
}

}  // namespace

void PlaceSampleWidgetsWhenRunning(CheckUpdate& launcher) {
  auto previous = std::move(launcher.onStateChanged);
  launcher.onStateChanged = [previous](LauncherState state) {
    // Earlier listeners go first, so in main's setup the state is noted and printed before the
    // widgets exist.
    if (previous) previous(state);
    if (state == LauncherState::Running) PlaceSampleWidgets();
  };
}

}  // namespace app
