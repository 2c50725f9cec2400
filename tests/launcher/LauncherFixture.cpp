#include "tests/launcher/LauncherFixture.h"

#include <chrono>
#include <thread>

#include "app/LauncherScene.h"
#include "framework/Loom.h"
#include "framework/SingletonComponent.h"
#include "config/App.h"
#include "platform/device/Debug.h"
#include "platform/device/TextEncoding.h"
#include "platform/storage/PathUtil.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/rtl_text/ArabicFixer.h"
#include "ui/widgets/Toast.h"

namespace launchertest {

std::string Manifest(const ManifestFields& fields) {
  // Ordered JSON keeps keys in the order of insertion, so the entries appear in the text in the
  // order given.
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
  // A nullptr becomes a JSON null, so these fields are present but hold no value.
  return {{"version", "1.4.0"},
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
  App::Reset();
  AppSettings settings;
  settings.developmentServer = service.base();
  settings.releaseVersionHost = service.base();
  App::Configure(settings);
  App::Instance().setIsLog(true);

  device.platform = engine::RuntimePlatform::Android;
  device.appVersion = "1.4.0";
  device.persistentDataPath = data.path();
  device.streamingAssetsPath = packed.path();
  device.deviceUniqueIdentifier = kDeviceId;
  testing_support::WriteFile(packed.File("version.txt"), Manifest());
  engine::PlayerPrefs::Open(data.File("prefs"));
  // The stored, the device's and the replied version are all 1.4.0, so a test that needs a
  // mismatch changes one of them.
  engine::PlayerPrefs::SetString(CheckUpdate::kAppVersionKey, "1.4.0");
  service.SetVersionReplies({{200, ReplyText(GoodReplyData(service.base()))}});

  engine.AddBeforeFirstSceneLoad(&Vexa::Core::Loom::Init);
  app::RegisterLauncherScene([this](CheckUpdate& launcher) {
    // The callback writes into this fixture, so the launcher must not change state after the
    // fixture is gone.
    launcher.onStateChanged = [this](LauncherState state) { states.push_back(state); };
  });
}

void LauncherFixture::StartLauncher() {
  // The device settings reach the engine only here, so changes to device must be made before this
  // call.
  engine::Application::Configure(device);
  engine.Start(app::kLauncherScene);
}

CheckUpdate& LauncherFixture::launcher() {
  engine::Ref<CheckUpdate> found = app::FindLauncher();
  // With no launcher this throws, so AwaitState and AwaitRoadEnd fail at once instead of waiting
  // out their limit.
  if (!found) throw std::logic_error("the launcher scene is not loaded");
  return *found;
}

bool LauncherFixture::Await(const std::function<bool()>& done) {
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is tested before the first frame, so one that already holds runs no frame. The
  // limit is ten seconds of real time, not engine time.
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    engine.RunFrame();
    std::this_thread::yield();
  }
  return true;
}

bool LauncherFixture::AwaitState(LauncherState state) {
  // The state is looked at only between frames; one entered and left within a single frame is
  // missed here but still reported to states.
  return Await([&] { return launcher().state() == state; });
}

bool LauncherFixture::AwaitRoadEnd() {
  return Await([&] {
    switch (launcher().state()) {
      case LauncherState::Banned:
      case LauncherState::ForceUpdate:
      case LauncherState::UpdatingResources:
      case LauncherState::LoadingScripts:
        // True means only that one of these four states was reached, so the test must still check
        // which.
        return true;
      default:
        return false;
    }
  });
}

bool LauncherFixture::AwaitLog(const std::string& text, size_t count) {
  return Await([&] { return log.Count(text) >= count; });
}

void LauncherFixture::RunFor(double seconds) {
  double end = engine.time() + seconds;
  // Counts engine time in whole frames, so the end may be overshot by part of a frame.
  while (engine.time() < end)
    engine.RunFrame();
}

std::u16string LauncherFixture::ToastText() const {
  // Instance would create a Toast when there is none, so looking must not go that far.
  if (!SingletonComponent<Toast>::IsBuild()) return {};
  engine::Ref<Toast> toast = SingletonComponent<Toast>::Instance();
  // Zero scale or zero alpha is enough to hide the toast, and its leftover text then counts as
  // empty.
  bool visible = toast->mToast->localScale.x != 0 && toast->mCg->alpha() > 0;
  return visible ? toast->mContent->text() : std::u16string();
}

std::string LauncherFixture::StoredManifestPath() const {
  return engine::JoinPath(engine::JoinPath(data.path(), device.appVersion), "version.txt");
}

bool LauncherFixture::LoggedError(const std::string& text) const {
  for (const engine::LogEntry& entry : log.Entries()) {
    // Only entries of type Error count; the same text logged as an exception does not match.
    if (entry.type == engine::LogType::Error && entry.message.find(text) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace launchertest
