#pragma once
// The launcher scene on the virtual clock, with its data and packed folders in a temporary folder,
// and a loopback content server that also takes the version request and never answers it, so that
// the road waits in CheckingVersion and leaves the progress display to the test.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/LauncherScene.h"
#include "framework/Loom.h"
#include "config/App.h"
#include "launcher/CheckUpdate.h"
#include "platform/device/Application.h"
#include "platform/device/Debug.h"
#include "platform/device/TextEncoding.h"
#include "platform/storage/PathUtil.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Sha256.h"
#include "tests/download/ContentServer.h"
#include "tests/storage/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace downloadtest {

// Deterministic file contents, different per name.
inline std::string Contents(const std::string& name, size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>(
        (i * 31 + name.size() * 7 + (name.empty() ? 0 : name[i % name.size()])) & 0xff);
  return bytes;
}

inline std::string Sha256Of(std::string_view bytes) {
  return engine::Sha256Hex({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

class LauncherFixture : public testsupport::EngineFixture {
 protected:
  static constexpr const char* kAppVersion = "1.4.0";

  LauncherFixture() {
    engine::Debug::SetConsoleEnabled(false);
    engine::PlayerPrefs::Open(PrefsPath());
  }
  ~LauncherFixture() override { engine::Debug::SetConsoleEnabled(true); }

  // Starts the launcher scene. A device run reads the packed manifest and copies on its own; an
  // editor run goes straight to the version check, and the test drives download passes itself.
  void StartLauncher(engine::RuntimePlatform platform) {
    engine::DeviceSettings device;
    device.platform = platform;
    device.appVersion = kAppVersion;
    device.persistentDataPath = DataFolder();
    device.streamingAssetsPath = PackedFolder();
    engine::Application::Configure(device);
    App::Reset();
    AppSettings settings;
    settings.releaseVersionHost = content_.VersionHost();
    settings.developmentServer = content_.VersionHost();
    App::Configure(settings);
    App::Instance().setIsLog(true);
    engine.AddBeforeFirstSceneLoad(&Vexa::Core::Loom::Init);
    app::RegisterLauncherScene();
    engine.Start(app::kLauncherScene);
    launcher_ = app::FindLauncher();
    ASSERT_TRUE(launcher_) << "no launcher in the scene";
  }

  // An editor run, past the version check's three-second slider tween.
  void StartForPasses() {
    StartLauncher(engine::RuntimePlatform::OSXEditor);
    RunSeconds(3.5);
  }

  CheckUpdate& launcher() { return *launcher_; }

  // Runs frames until `done` holds. Requests and writes finish in real time while the virtual
  // clock steps; the real-time bound only keeps a broken build from hanging the run.
  bool RunUntil(const std::function<bool()>& done) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      engine.RunFrame();
    }
    return true;
  }
  bool RunUntilLogged(std::string_view message, size_t count = 1) {
    return RunUntil([&] { return log.Count(message) >= count; });
  }
  void RunSeconds(double seconds) {
    double end = engine.time() + seconds;
    while (engine.time() < end)
      engine.RunFrame();
  }

  // Entries named "file1.bin".."fileN.bin" of `size` bytes each, served by the content server.
  std::vector<ABData> ServedEntries(int count, size_t size) {
    std::vector<ABData> entries;
    for (int i = 1; i <= count; ++i)
      entries.push_back(Served("file" + std::to_string(i) + ".bin", size));
    return entries;
  }
  ABData Served(const std::string& name, size_t size) {
    std::string bytes = Contents(name, size);
    content_.Add(name, bytes);
    return {content_.BaseUrl(), name, static_cast<int64_t>(size), Sha256Of(bytes)};
  }

  // The status line of a download: "{percent}% " + the shaped text + "[{received}/{size}]".
  static std::u16string ProgressText(int percent, int64_t received, int64_t size) {
    return engine::Utf8ToUtf16(std::to_string(percent) + "% ") + CheckUpdate::downloadProDesStr() +
           engine::Utf8ToUtf16("[" + std::to_string(received) + "/" + std::to_string(size) + "]");
  }
  std::u16string StatusLine() { return launcher().mDesc->text(); }
  float Bar() { return launcher().mSlider->value(); }

  std::string DataFolder() const { return folder_.File("data"); }
  std::string PackedFolder() const { return folder_.File("packed"); }
  std::string ResourceFolder() const { return engine::JoinPath(DataFolder(), kAppVersion); }
  std::string ResourceFile(const std::string& name) const {
    return engine::JoinPath(ResourceFolder(), name);
  }
  std::string PrefsPath() const { return folder_.File("prefs.json"); }

  testing_support::TempFolder folder_;
  ContentServer content_;

 private:
  engine::Ref<CheckUpdate> launcher_;
};

}  // namespace downloadtest
