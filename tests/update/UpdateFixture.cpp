#include "tests/update/UpdateFixture.h"

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/LauncherScene.h"
#include "framework/Loom.h"
#include "config/App.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/device/Debug.h"
#include "platform/engine/Lookup.h"
#include "platform/engine/Scene.h"
#include "platform/sdk/Adjust.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PathUtil.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Sha256.h"
#include "script_host/ILManager.h"
#include "tests/bundles/ZipBuilder.h"

namespace updatetest {
namespace {

std::string ContentPath(int resVersion, const std::string& name) {
  return "/cdn/res." + std::to_string(resVersion) + "/" + name;
}

}  // namespace

std::string ManifestText(int resVersion, const std::vector<Entry>& entries) {
  nlohmann::ordered_json list = nlohmann::ordered_json::object();
  for (const Entry& entry : entries) {
    nlohmann::ordered_json record = {{"url", ""}, {"name", entry.key}, {"size", 10}};
    if (entry.hashCode) record["hashCode"] = *entry.hashCode;
    list[entry.key] = record;
  }
  return nlohmann::ordered_json{{"packageName", "com.test.update"},
                                {"packageId", "kovintrelGoogle"},
                                {"appVersion", kAppVersion},
                                {"resVersion", resVersion},
                                {"abList", list}}
      .dump(2);
}

std::string RemoteContents(const std::string& name, int resVersion) {
  return "contents of " + name + " in resource version " + std::to_string(resVersion);
}

std::string Sha256Of(const std::string& bytes) {
  return engine::Sha256Hex({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

UpdateFixture::UpdateFixture() {
  engine::Debug::SetConsoleEnabled(false);
  sdk::Adjust::Reset();
  device.platform = engine::RuntimePlatform::Android;
  device.appVersion = kAppVersion;
  device.persistentDataPath = data.path();
  device.streamingAssetsPath = packed.path();
  device.deviceUniqueIdentifier = "update-test-device";
  engine::Application::Configure(device);
  engine::PlayerPrefs::Open(data.File("prefs"));
  engine::PlayerPrefs::SetString(CheckUpdate::kAppVersionKey, kAppVersion);
  testing_support::WriteFile(packed.File("version.txt"), ManifestText(kLocalResVersion, {}));

  std::filesystem::create_directories(ResourceFile(""));
  testing_support::WriteZip(
      ResourceFile(ILManager::kBundleName),
      {{ILManager::kAssemblyAsset, testing_support::ReadFile(UPDATE_GAME_DLL)}});

  engine.AddBeforeFirstSceneLoad(&Vexa::Core::Loom::Init);
  app::RegisterLauncherScene([this](CheckUpdate& launcher) {
    launcher.onStateChanged = [this](LauncherState state) { states.push_back(state); };
  });
}

UpdateFixture::~UpdateFixture() {
  if (engine::Ref<ILManager> host = engine::FindObjectOfType<ILManager>()) {
    if (host->mAppDomain) host->mAppDomain->Dispose();
  }
  bundles::AssetBundle::UnloadAllAssetBundles(true);
  App::Reset();
  engine::Debug::SetConsoleEnabled(true);
}

void UpdateFixture::SetLocalEntries(const std::vector<Entry>& entries) {
  testing_support::WriteFile(ResourceFile("version.txt"), ManifestText(kLocalResVersion, entries));
  for (const Entry& entry : entries)
    testing_support::WriteFile(ResourceFile(entry.key), "old " + entry.key);
}

void UpdateFixture::ServeRemote(int resVersion, const std::vector<Entry>& entries,
                                std::optional<std::string> manifestText) {
  std::vector<Entry> tagged;
  for (const Entry& entry : entries) {
    std::string bytes = RemoteContents(entry.key, resVersion);
    service.ServeGet(ContentPath(resVersion, entry.key), {200, bytes});
    tagged.push_back({entry.key, entry.hashCode ? entry.hashCode : Sha256Of(bytes)});
  }
  service.ServeGet(ContentPath(resVersion, "version.txt"),
                   {200, manifestText.value_or(ManifestText(resVersion, tagged))});
  nlohmann::json reply = {
      {"version", kAppVersion},
      {"appUpdateUrl", nullptr},
      {"redirectUrl", service.base()},
      {"resourceCdnUrl", service.base() + "/cdn/res." + std::to_string(resVersion)},
      {"enableCollectLog", nullptr},
      {"extendedData", nullptr}};
  service.SetVersionReplies({{200, nlohmann::json{{"data", reply}}.dump()}});
}

void UpdateFixture::ServeRemoteFile(int resVersion, const std::string& name, int status) {
  service.ServeGet(ContentPath(resVersion, name), {status, RemoteContents(name, resVersion)});
}

void UpdateFixture::StartLauncher() {
  App::Reset();
  AppSettings settings;
  settings.developmentServer = service.base();
  settings.releaseVersionHost = service.base();
  App::Configure(settings);
  App::Instance().setIsLog(isLog);
  engine.Start(app::kLauncherScene);
}

void UpdateFixture::RestartLauncher() {
  App::Reset();
  App::Instance().setIsLog(isLog);
  engine::SceneManager::LoadScene(app::kLauncherScene);
  engine.RunFrame();
}

CheckUpdate& UpdateFixture::launcher() {
  engine::Ref<CheckUpdate> found = app::FindLauncher();
  if (!found) throw std::logic_error("the launcher scene is not loaded");
  return *found;
}

bool UpdateFixture::Await(const std::function<bool()>& done) {
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    engine.RunFrame();
  }
  return true;
}

bool UpdateFixture::AwaitState(LauncherState state) {
  return Await([&] { return launcher().state() == state; });
}

std::string UpdateFixture::ResourceFile(const std::string& name) const {
  return engine::JoinPath(engine::JoinPath(data.path(), kAppVersion), name);
}

std::string UpdateFixture::StoredManifest() const {
  return testing_support::ReadFile(ResourceFile("version.txt"));
}

int UpdateFixture::Fetches(int resVersion, const std::string& name) const {
  return service.Count("GET", ContentPath(resVersion, name));
}

bool UpdateFixture::LoggedError(const std::string& text) const {
  for (const engine::LogEntry& entry : log.Entries()) {
    if (entry.type == engine::LogType::Error && entry.message.find(text) != std::string::npos)
      return true;
  }
  return false;
}

std::vector<std::string> UpdateFixture::TemporaryFiles() const {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(ResourceFile(""))) {
    std::string name = entry.path().filename().string();
    if (engine::IsTemporaryFileName(name)) found.push_back(name);
  }
  return found;
}

int UpdateFixture::ScriptRuns() {
  script::InvokeResult runs = ILManager::Instance()->InvokeStatic("HotScript.Program", "Runs");
  const int32_t* value = std::get_if<int32_t>(&runs.value);
  return runs.Ok() && value ? *value : -1;
}

}  // namespace updatetest
