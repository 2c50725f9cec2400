// bench_startup_to_rungame: time from process start to the game's first line ("HotScript: RunGame")
// with everything up to date: gameshell (script runtime, engine, launcher scene, manifest, version
// check against devserver, script bundle, binding set-up) beside bare_mono_host (Mono started, the
// same assembly loaded, its entry point invoked), alternating, in the same run. The ratio compares
// the medians. A third program, the bare host with gameshell's libraries loaded at start, shows how
// much of the difference loading those libraries alone costs.

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/storage/TempFolder.h"
#include "tests/tools/ChildProcess.h"
#include "tests/tools/DevserverProcess.h"
#include "tests/tools/GameshellCommand.h"

namespace {

using testing_support::ChildProcess;
using testing_support::RunProgram;
using testing_support::TempFolder;

constexpr int kRounds = 15;
constexpr const char* kGameLine = "HotScript: RunGame";

struct StartupTime {
  double to_game_ms = 0;      // from the spawn to the game's first line
  double frame_waits_ms = 0;  // of which the frame loop slept (gameshell's "start-up:" line)
};

// The frame waits that gameshell reports before the game starts; 0 for a program without them.
double FrameWaitsMs(const std::string& output) {
  const std::string marker = " ms of them waiting for frames";
  size_t end = output.find(marker);
  if (end == std::string::npos) return 0;
  size_t start = output.rfind(", ", end);
  return start == std::string::npos ? 0 : std::atof(output.c_str() + start + 2);
}

// The start-up of `command`; none when the game's first line never came.
std::optional<StartupTime> TimeToGameLine(const std::vector<std::string>& command) {
  auto start = std::chrono::steady_clock::now();
  auto give_up = start + std::chrono::seconds(30);
  ChildProcess child(command);
  while (child.first_line().find(kGameLine) == std::string::npos &&
         child.Output().find(kGameLine) == std::string::npos) {
    if (std::chrono::steady_clock::now() > give_up) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  double waits = FrameWaitsMs(child.Output());
  child.Stop(SIGKILL);
  return StartupTime{elapsed.count(), waits};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

bool PackResources(const TempFolder& folder, std::string& packed) {
  std::string source = folder.File("source");
  testing_support::WriteFile(source + "/mainbundle/scenes.txt", "Launcher\nMainMenu\n");
  testing_support::WriteFile(source + "/relation.txt", "mainbundle:\n");
  testing_support::WriteFile(source + "/config.json", "{\"levels\": 3}");
  testing_support::WriteFile(source + "/hotscriptdll/HotScript.dll.bytes",
                             testing_support::ReadFile(SAMPLE_GAME_DLL));
  packed = folder.File("packed");
  testing_support::ProgramRun run =
      RunProgram({PACKRES_PROGRAM, "--source", source, "--output", packed});
  if (run.exit_code != 0) std::fprintf(stderr, "packres failed: %s\n", run.output.c_str());
  return run.exit_code == 0;
}

}  // namespace

int main() {
  setenv("MONO_CRASH_NOFILE", "1", 1);
  setenv("MONO_DEBUG", "no-gdb-backtrace", 1);
  TempFolder folder;
  std::string packed;
  if (!PackResources(folder, packed)) return 1;
  testing_support::DevserverProcess devserver(DEVSERVER_PROGRAM,
                                              {"--resources", packed, "--enable-log"});
  if (devserver.url().empty()) {
    std::fprintf(stderr, "devserver did not start: %s\n", devserver.process().first_line().c_str());
    return 1;
  }
  const std::vector<std::string> shell =
      testing_support::GameshellCommand({.program = GAMESHELL_PROGRAM,
                                         .data = folder.File("data"),
                                         .packed = packed,
                                         .server = devserver.url(),
                                         .device_id = "bench-device",
                                         .time_limit_seconds = 30});
  const std::vector<std::string> bare = {BARE_HOST_PROGRAM, ASSEMBLY_ROOT, FACADE_DLL,
                                         SAMPLE_GAME_DLL};
  std::vector<std::string> loaded = bare;
  loaded[0] = LOADED_HOST_PROGRAM;

  // The first run copies the packed resources; every later one finds them up to date.
  testing_support::ProgramRun first = RunProgram(shell);
  if (first.output.find(kGameLine) == std::string::npos) {
    std::fprintf(stderr, "gameshell did not reach the game:\n%s\n", first.output.c_str());
    return 1;
  }

  const std::vector<std::string>* programs[] = {&shell, &bare, &loaded};
  std::vector<double> times_ms[std::size(programs)];
  std::vector<double> own_ms;  // gameshell without its frame waits
  for (int round = 0; round < kRounds; ++round) {
    for (size_t i = 0; i < std::size(programs); ++i) {
      std::optional<StartupTime> time = TimeToGameLine(*programs[i]);
      if (!time) {
        std::fprintf(stderr, "%s never printed \"%s\"\n", programs[i]->front().c_str(), kGameLine);
        return 1;
      }
      times_ms[i].push_back(time->to_game_ms);
      if (i == 0) own_ms.push_back(time->to_game_ms - time->frame_waits_ms);
    }
  }
  double ours = Median(times_ms[0]);
  double own = Median(own_ms);
  double baseline = Median(times_ms[1]);
  double with_libraries = Median(times_ms[2]);
  std::printf(
      "start-up to RunGame, median of %d: gameshell %.1f ms, bare Mono host %.1f ms, "
      "bare Mono host with gameshell's libraries loaded %.1f ms (ratio %.2f)\n",
      kRounds, ours, baseline, with_libraries, with_libraries / baseline);
  std::printf("gameshell's own start-up (to RunGame, less %.1f ms of frame waits): %.1f ms\n",
              ours - own, own);
  std::printf("bench startup_own_work: ratio %.2f (goal <= 2.0)\n", own / baseline);
  std::printf("bench startup_to_rungame: ratio %.2f (goal <= 1.5)\n", ours / baseline);
  return 0;
}
