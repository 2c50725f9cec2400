// gameshell: starts the engine headless and runs its frame loop.

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SampleScene.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"

int main(int argc, char** argv) {
  app::ParseResult parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "gameshell: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (parsed.options->show_help) {
    std::printf("%s", app::Usage().c_str());
    return 0;
  }
  engine::Application::Configure(parsed.options->device);
  engine::Application::SetTargetFrameRate(60);

  engine::Engine engine;
  app::RegisterSampleScene();
  engine.Start("Sample");
  engine.Run(parsed.options->time_limit_seconds);
  return 0;
}
