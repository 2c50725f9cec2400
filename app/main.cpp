// gameshell: the game shell, headless. Makes the shell context, starts the script runtime and the
// engine, loads the launcher scene and runs the frame loop until the app quits, the road stops (see
// RoadWatch) or the time limit passes; ends with the status of app/ExitStatus.h.

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ExitStatus.h"
#include "app/LauncherScene.h"
#include "app/RoadWatch.h"
#include "app/SampleWidgets.h"
#include "app/TerminalReporter.h"
#include "app/Watchdog.h"
#include "config/App.h"
#include "facade/EmbeddedFacade.h"
#include "framework/Loom.h"
#include "framework/SceneDescription.h"
#include "platform/base/ShellContext.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/Runtime.h"
#include "platform/sdk/ScriptedAnswers.h"
#include "services/MainThreadAnswers.h"

// Mono's frames have no frame pointers; the slow unwinder walks through them, so that the Mono
// suppressions of scripts/lsan.supp match its allocations (sanitizer builds only read this).
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

namespace {

// Mono starts while the engine and the launcher scene are set up; the main thread takes it over at
// the first script domain. A failed start ends the frame loop.
void StartScripts(script::ExecutionMode mode) {
  script::RuntimeSettings settings;
  settings.mode = mode;
  settings.facade = facade::EmbeddedFacade();
  script::Runtime::StartInBackground(settings, [] { engine::Application::Quit(); });
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (const int* end = std::get_if<int>(&parsed)) return *end;
  const app::ShellOptions& options = std::get<app::ShellOptions>(parsed);
  base::ShellContext context;
  engine::Application::Configure(options.device);
  App::Configure(options.app);
  services::AnswerThroughMainThreadQueue();
  sdk::SetAnswerDelay(options.sdk_delay_seconds);
  for (const std::string& text : options.sdk_answers) {
    if (auto scripted = sdk::ParseScriptedAnswer(text)) sdk::Apply(*scripted);
  }
  StartScripts(options.script_mode);

  engine::Engine engine;
  engine.AddBeforeFirstSceneLoad(&Vexa::Core::Loom::Init);
  auto holder = engine::SceneObject::Create("TerminalReporter");
  holder->SurviveSceneLoads();
  auto terminal = holder->AddComponent<app::TerminalReporter>();
  auto road = holder->AddComponent<app::RoadWatch>();
  app::RegisterLauncherScene([terminal, road, &options](CheckUpdate& launcher) {
    terminal->Watch(launcher);
    road->Watch(engine::Ref<CheckUpdate>(&launcher), options.retry_presses,
                [terminal](int press, int allowed) { terminal->ReportPress(press, allowed); });
    app::PlaceSampleWidgetsWhenRunning(launcher);
    if (options.scene_file.empty()) return;
    auto loaded = Vexa::Core::SceneDescription::Load(options.scene_file);
    if (!loaded.ok()) std::fprintf(stderr, "gameshell: %s\n", loaded.error().c_str());
  });

  // Both the watchdog and the frame loop read these; the watchdog only the thread-safe parts.
  app::TerminalReporter* report = terminal.get();
  app::RoadWatch* verdict = road.get();
  std::unique_ptr<app::Watchdog> watchdog;
  if (options.time_limit_seconds > 0) {
    watchdog = std::make_unique<app::Watchdog>(
        options.time_limit_seconds, [verdict] { return verdict->StatusNow(); },
        [report, &options](app::ExitStatus status) {
          report->ReportEnd(status, options.time_limit_seconds);
        });
  }
  engine.Start(app::kLauncherScene);
  engine.Run(options.time_limit_seconds);  // a stop of the road asks the app to quit
  app::ExitStatus status = verdict->stop().value_or(verdict->StatusNow());
  if (!script::Runtime::AwaitStart()) {
    std::fprintf(stderr, "gameshell: the script runtime cannot start\n");
    status = app::ExitStatus::ShellFailed;
  }
  if (watchdog && !watchdog->Disarm()) {
    for (;;)
      pause();  // the watchdog fired meanwhile and ends the process
  }
  report->ReportEnd(status, options.time_limit_seconds);
  return static_cast<int>(status);
}
