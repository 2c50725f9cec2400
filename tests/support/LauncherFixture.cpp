#include "tests/support/LauncherFixture.h"

#include <chrono>
#include <stdexcept>

#include "app/LauncherScene.h"
#include "config/App.h"
#include "framework/Loom.h"
#include "framework/SingletonComponent.h"
#include "platform/device/Debug.h"
#include "platform/device/TextEncoding.h"
#include "platform/engine/Scene.h"
#include "platform/storage/PathUtil.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/rtl_text/ArabicFixer.h"
#include "ui/widgets/Toast.h"

namespace launchertest {

std::string Manifest(const ManifestFields& fields) {
  nlohmann::ordered_json list = nlohmann::ordered_json::object();
  for (const std::string& name : fields.entries)
    list[name] = {{"url", ""}, {"name", name}, {"size", 1}, {"hashCode", name + "-tag"}};
  return nlohmann::ordered_json{{"packageName", fields.packageName},
                                {"packageId", fields.packageId},
                                {"appVersion", fields.appVersion},
                                {"resVersion", fields.resVersion},
                                {"abList", list}}
      .dump();
}

nlohmann::json GoodReplyData(const std::string& cdn_base) {
  return {{"version", kAppVersion},
          {"appUpdateUrl", nullptr},
          {"redirectUrl", "http://game.test"},
          {"resourceCdnUrl", cdn_base + "/cdn/res." + std::to_string(kPackedResVersion)},
          {"enableCollectLog", nullptr},
          {"extendedData", nullptr}};
}

std::string ReplyText(const nlohmann::json& data) {
  return nlohmann::json{{"data", data}}.dump();
}

std::u16string Shaped(const char* arabic) {
  return Zumrin::ArabicFixer::Fix(engine::Utf8ToUtf16(arabic));
}

LauncherFixture::LauncherFixture() {
  engine::Debug::SetConsoleEnabled(false);  // the capture keeps every line
  settings.developmentServer = server.base();
  settings.releaseVersionHost = server.base();

  device.platform = engine::RuntimePlatform::Android;
  device.appVersion = kAppVersion;
  device.persistentDataPath = data.path();
  device.streamingAssetsPath = packed.path();
  device.deviceUniqueIdentifier = kDeviceId;
  testing_support::WriteFile(packed.File("version.txt"), Manifest());
  engine::PlayerPrefs::Open(data.File("prefs"));
  engine::PlayerPrefs::SetString(CheckUpdate::kAppVersionKey, kAppVersion);
  server.SetVersionReplies({{200, ReplyText(GoodReplyData(server.base()))}});

  engine.AddBeforeFirstSceneLoad(&Vexa::Core::Loom::Init);
  app::RegisterLauncherScene([this](CheckUpdate& launcher) {
    launcher.onStateChanged = [this](LauncherState state) { states.push_back(state); };
    launcher.onFailure = [this](const LauncherFailure& failure) { failures.push_back(failure); };
  });
}

void LauncherFixture::StartLauncher() {
  App::Reset();
  App::Configure(settings);
  App::Instance().setIsLog(isLog);
  engine::Application::Configure(device);
  engine.Start(app::kLauncherScene);
}

void LauncherFixture::RestartLauncher() {
  App::Reset();
  App::Instance().setIsLog(isLog);
  engine::SceneManager::LoadScene(app::kLauncherScene);
  engine.RunFrame();
}

CheckUpdate& LauncherFixture::launcher() {
  engine::Ref<CheckUpdate> found = app::FindLauncher();
  if (!found) throw std::logic_error("the launcher scene is not loaded");
  return *found;
}

bool LauncherFixture::RunUntil(const std::function<bool()>& done, double realSeconds) {
  auto give_up = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(realSeconds));
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    engine.RunFrame();
  }
  return true;
}

bool LauncherFixture::AwaitState(LauncherState state) {
  return RunUntil([&] { return launcher().state() == state; });
}

bool LauncherFixture::AwaitRoadEnd() {
  return RunUntil([&] {
    switch (launcher().state()) {
      case LauncherState::Banned:
      case LauncherState::ForceUpdate:
      case LauncherState::UpdatingResources:
      case LauncherState::LoadingScripts:
        return true;
      default:
        return false;
    }
  });
}

bool LauncherFixture::AwaitLog(const std::string& text, size_t count) {
  return RunUntil([&] { return log.Count(text) >= count; });
}

void LauncherFixture::RunFor(double seconds) {
  double end = engine.time() + seconds;
  while (engine.time() < end)
    engine.RunFrame();
}

std::u16string LauncherFixture::ToastText() const {
  if (!SingletonComponent<Toast>::IsBuild()) return {};
  engine::Ref<Toast> toast = SingletonComponent<Toast>::Instance();
  bool visible = toast->mToast->localScale.x != 0 && toast->mCg->alpha() > 0;
  return visible ? toast->mContent->text() : std::u16string();
}

std::string LauncherFixture::ResourceFile(const std::string& name) const {
  return engine::JoinPath(engine::JoinPath(data.path(), device.appVersion), name);
}

bool LauncherFixture::LoggedError(const std::string& text) const {
  for (const engine::LogEntry& entry : log.Entries()) {
    if (entry.type == engine::LogType::Error && entry.message.find(text) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace launchertest
