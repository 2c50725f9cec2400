// A download pass of 200 files of 64 KiB from a loopback server, on the real clock at the
// launcher's 60 frames a second, beside a baseline measured in the same run: the same files
// fetched one after the other with libcurl alone, plus the frames that the pass waits by design
// (two per file). Also the main thread's work in each frame of the pass: the frame's time without
// the pacing sleep.

#include <curl/curl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/LauncherScene.h"
#include "config/App.h"
#include "framework/Loom.h"
#include "launcher/CheckUpdate.h"
#include "launcher/DownloadPass.h"
#include "platform/device/Application.h"
#include "platform/device/Debug.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PathUtil.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Sha256.h"
#include "tests/support/LauncherServer.h"

namespace {

constexpr int kFiles = 200;
constexpr size_t kFileSize = 64 * 1024;
constexpr size_t kLargeFileSize = 64 * 1024 * 1024;
constexpr int kFrameRate = 60;
constexpr int kFramesPerFile = 2;
constexpr double kGoalRatio = 1.2;
constexpr double kGoalFrameMs = 2.0;

// The real clock, counting the time the frame loop spends sleeping to pace its frames.
class PacingClock : public engine::Clock {
 public:
  double Now() const override { return real_.Now(); }
  void SleepUntil(double time) override {
    double before = real_.Now();
    real_.SleepUntil(time);
    slept_ += real_.Now() - before;
  }
  double UnpacedInterval() const override { return real_.UnpacedInterval(); }
  double slept() const { return slept_; }

 private:
  engine::RealClock real_;
  double slept_ = 0;
};

struct Folder {
  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bench-download-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

std::string FileBytes(int index) {
  std::string bytes(kFileSize, '\0');
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>((i * 131 + static_cast<size_t>(index) * 17) & 0xff);
  return bytes;
}

size_t AppendBody(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// Seconds to fetch every URL in turn with one libcurl handle; false when a fetch fails.
bool FetchWithCurl(const std::vector<std::string>& urls, double& seconds) {
  CURL* curl = curl_easy_init();
  std::string body;
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  engine::RealClock clock;
  bool ok = true;
  for (const std::string& url : urls) {
    body.clear();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    ok = ok && curl_easy_perform(curl) == CURLE_OK && body.size() == kFileSize;
  }
  seconds = clock.Now();
  curl_easy_cleanup(curl);
  return ok;
}

struct PassFigures {
  double seconds = 0;
  double worst_frame_ms = 0;
  double mean_frame_ms = 0;
  int frames = 0;
  bool stored = false;
};

// Runs the pass inside the launcher scene on the real clock.
PassFigures RunPass(const Folder& folder, const launchertest::LauncherServer& content,
                    const std::vector<ABData>& entries) {
  engine::DeviceSettings device;
  device.platform = engine::RuntimePlatform::OSXEditor;  // straight to the (silent) version check
  device.persistentDataPath = folder.path + "/data";
  engine::Application::Configure(device);
  engine::PlayerPrefs::Open(folder.path + "/prefs.json");
  AppSettings settings;
  settings.releaseVersionHost = content.base();
  App::Configure(settings);

  auto clock_owner = std::make_unique<PacingClock>();
  PacingClock& clock = *clock_owner;
  engine::Engine engine(std::move(clock_owner));
  engine.AddBeforeFirstSceneLoad(&Vexa::Core::Loom::Init);
  app::RegisterLauncherScene();
  engine.Start(app::kLauncherScene);
  engine.RunFrames(10);

  PassFigures figures;
  double started = 0;
  double ended = 0;
  Vexa::Core::Loom::QueueOnMainThread([&] {
    started = clock.Now();
    engine::Ref<CheckUpdate> launcher = app::FindLauncher();
    DownloadPass::DownloadAssets(
        {.host = engine::Ref<engine::Behaviour>(launcher),
         .view = &launcher->view(),
         .folder = App::Instance().persistentAssetsPath()},
        entries, [&] { ended = clock.Now(); }, 0);
  });
  double total_work = 0;
  while (ended == 0) {
    double frame_start = clock.Now();
    double slept_before = clock.slept();
    engine.RunFrame();
    double work = clock.Now() - frame_start - (clock.slept() - slept_before);
    if (started == 0) continue;
    figures.worst_frame_ms = std::max(figures.worst_frame_ms, work * 1000);
    total_work += work;
    ++figures.frames;
  }
  figures.seconds = ended - started;
  figures.mean_frame_ms = total_work * 1000 / figures.frames;

  figures.stored = true;
  for (size_t i = 0; i < entries.size(); ++i) {
    std::ifstream file(engine::JoinPath(App::Instance().persistentAssetsPath(), entries[i].name),
                       std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(file), {});
    figures.stored = figures.stored && bytes == FileBytes(static_cast<int>(i));
  }
  return figures;
}

// The pass's own work: the same pass on frames that follow each other at once (a virtual clock),
// so the figure is fetching, checking and storing, not waiting for frames. Wall-clock seconds
// from the start of the pass to its completion; false when it did not complete.
bool RunUnpacedPass(const std::string& data, const launchertest::LauncherServer& content,
                    const std::vector<ABData>& entries, double& seconds) {
  engine::DeviceSettings device;
  device.platform = engine::RuntimePlatform::OSXEditor;
  device.persistentDataPath = data;
  engine::Application::Configure(device);
  AppSettings settings;
  settings.releaseVersionHost = content.base();
  App::Configure(settings);
  engine::Engine engine(std::make_unique<engine::VirtualClock>());
  engine.AddBeforeFirstSceneLoad(&Vexa::Core::Loom::Init);
  app::RegisterLauncherScene();
  engine.Start(app::kLauncherScene);
  engine.RunFrames(10);

  engine::RealClock clock;
  double started = 0;
  double ended = 0;
  Vexa::Core::Loom::QueueOnMainThread([&] {
    started = clock.Now();
    engine::Ref<CheckUpdate> launcher = app::FindLauncher();
    DownloadPass::DownloadAssets(
        {.host = engine::Ref<engine::Behaviour>(launcher),
         .view = &launcher->view(),
         .folder = App::Instance().persistentAssetsPath()},
        entries, [&] { ended = clock.Now(); }, 0);
  });
  double give_up = clock.Now() + 120;
  while (ended == 0 && clock.Now() < give_up)
    engine.RunFrame();
  seconds = ended - started;
  return ended != 0;
}

size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
}

// The baseline of the pass's own work: libcurl fetching each file in turn straight into a file,
// flushed to the disk with fsync.
bool FetchToFilesWithCurl(const std::vector<std::string>& urls, const std::string& folder,
                          double& seconds) {
  std::filesystem::create_directories(folder);
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToFile);
  engine::RealClock clock;
  bool ok = true;
  for (size_t i = 0; i < urls.size(); ++i) {
    std::FILE* file = std::fopen((folder + "/file" + std::to_string(i)).c_str(), "wb");
    curl_easy_setopt(curl, CURLOPT_URL, urls[i].c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    ok = ok && file && curl_easy_perform(curl) == CURLE_OK;
    ok = ok && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    if (file) std::fclose(file);
  }
  seconds = clock.Now();
  curl_easy_cleanup(curl);
  return ok;
}

std::string Sha256Of(const std::string& bytes) {
  return engine::Sha256Hex({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

// One line of the pass's own work beside libcurl alone, on files served under `prefix`; the
// better of three runs of each.
bool OwnWorkLine(const char* name, const Folder& folder, launchertest::LauncherServer& content,
                 const std::string& prefix, const std::vector<std::string>& bodies) {
  std::vector<ABData> entries;
  std::vector<std::string> urls;
  for (size_t i = 0; i < bodies.size(); ++i) {
    std::string file = prefix + std::to_string(i);
    content.ServeGet("/res/" + file, {200, bodies[i]});
    entries.push_back({content.base() + "/res", file, static_cast<int64_t>(bodies[i].size()),
                       Sha256Of(bodies[i])});
    urls.push_back(content.base() + "/res/" + file);
  }
  double curl_best = 1e9, pass_best = 1e9;
  bool ok = true;
  for (int run = 0; run < 3; ++run) {
    double seconds = 0;
    ok = FetchToFilesWithCurl(urls, folder.path + "/curl-" + prefix, seconds) && ok;
    curl_best = std::min(curl_best, seconds);
    std::string data = folder.path + "/own-" + prefix + std::to_string(run);
    ok = RunUnpacedPass(data, content, entries, seconds) && ok;
    pass_best = std::min(pass_best, seconds);
    std::filesystem::remove_all(data);
  }
  std::printf("%s: pass %.3f s, libcurl to files with fsync %.3f s; stored: %s\n", name, pass_best,
              curl_best, ok ? "yes" : "NO");
  std::printf("bench %s: ratio %.3f (goal <= %.1f)\n", name, pass_best / curl_best, kGoalRatio);
  return ok;
}

}  // namespace

int main() {
  engine::Debug::SetConsoleEnabled(false);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  Folder folder;
  launchertest::LauncherServer content;
  content.HoldVersionReplies();  // the version check waits while the pass runs
  std::vector<ABData> entries;
  std::vector<std::string> urls;
  for (int i = 0; i < kFiles; ++i) {
    std::string name = "bundle" + std::to_string(i);
    content.ServeGet("/res/" + name, {200, FileBytes(i)});
    entries.push_back(
        {content.base() + "/res", name, static_cast<int64_t>(kFileSize), std::nullopt});
    urls.push_back(content.base() + "/res/" + name);
  }

  double curl_seconds = 0;
  bool fetched = FetchWithCurl(urls, curl_seconds);  // warms the server up
  fetched = fetched && FetchWithCurl(urls, curl_seconds);
  double waited_frames = static_cast<double>(kFiles * kFramesPerFile) / kFrameRate;
  double baseline = curl_seconds + waited_frames;

  PassFigures pass = RunPass(folder, content, entries);
  double ratio = pass.seconds / baseline;

  std::printf("files: %d of %zu bytes; every file stored intact: %s\n", kFiles, kFileSize,
              pass.stored && fetched ? "yes" : "NO");
  std::printf("pass: %.3f s in %d frames at %d fps\n", pass.seconds, pass.frames, kFrameRate);
  std::printf("baseline: %.3f s = libcurl alone %.3f s + %d frames per file %.3f s\n", baseline,
              curl_seconds, kFramesPerFile, waited_frames);
  std::printf("main thread work per frame: mean %.3f ms, worst %.3f ms (goal: none over %.1f ms)\n",
              pass.mean_frame_ms, pass.worst_frame_ms, kGoalFrameMs);
  std::printf("bench download_pass: ratio %.3f (goal <= %.1f)\n", ratio, kGoalRatio);

  // The pass's own work on the same kind of files, and on one large file.
  std::vector<std::string> small;
  for (int i = 0; i < kFiles; ++i)
    small.push_back(FileBytes(i));
  bool own = OwnWorkLine("download_pass_files", folder, content, "small", small);
  std::string large(kLargeFileSize, '\0');
  for (size_t i = 0; i < large.size(); ++i)
    large[i] = static_cast<char>((i * 131 + i / 4096) & 0xff);
  own = OwnWorkLine("download_pass_large_file", folder, content, "large", {large}) && own;
  curl_global_cleanup();
  return pass.stored && fetched && own ? 0 : 1;
}
