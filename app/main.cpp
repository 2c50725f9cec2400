// gameshell: the game shell, headless. Makes the shell context, starts the script runtime and the
// engine, loads the launcher scene and runs the frame loop until the app quits or the time limit
// passes.

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/LauncherScene.h"
#include "app/SampleWidgets.h"
#include "app/TerminalReporter.h"
#include "config/App.h"
#include "facade/EmbeddedFacade.h"
#include "framework/Loom.h"
#include "platform/base/ShellContext.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/Runtime.h"

// Mono's frames have no frame pointers; the slow unwinder walks through them, so that the Mono
// suppressions of scripts/lsan.supp match its allocations (sanitizer builds only read this).
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

namespace {

bool StartScripts(script::ExecutionMode mode) {
  script::RuntimeSettings settings;
  settings.mode = mode;
  settings.facade = facade::EmbeddedFacade();
  return script::Runtime::Start(settings);
}

}  // namespace

int main(int argc, char** argv) {
  app::ParseResult parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "gameshell: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
    return 2;
  }
  const app::ShellOptions& options = *parsed.options;
  if (options.show_help) {
    std::printf("%s", app::Usage().c_str());
    return 0;
  }
  base::ShellContext context;
  engine::Application::Configure(options.device);
  App::Configure(options.app);
  if (!StartScripts(options.script_mode)) {
    std::fprintf(stderr, "gameshell: the script runtime cannot start\n");
    return 1;
  }

  engine::Engine engine;
  engine.AddBeforeFirstSceneLoad(&Vexa::Core::Loom::Init);
  auto reporter = engine::SceneObject::Create("TerminalReporter");
  reporter->SurviveSceneLoads();
  auto terminal = reporter->AddComponent<app::TerminalReporter>();
  app::RegisterLauncherScene([terminal](CheckUpdate& launcher) {
    terminal->Watch(launcher);
    app::PlaceSampleWidgetsWhenRunning(launcher);
  });
  engine.Start(app::kLauncherScene);
  engine.Run(options.time_limit_seconds);
  return 0;
}
