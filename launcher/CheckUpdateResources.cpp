#include <string_view>

#include "config/App.h"
#include "framework/Utils.h"
#include "launcher/CheckUpdate.h"
#include "launcher/ManifestDifference.h"
#include "launcher/OffMainThread.h"
#include "platform/device/Debug.h"
#include "platform/sdk/Adjust.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PathUtil.h"
#include "script_host/ILManager.h"

namespace {

constexpr const char* kEntryType = "HotScript.Program";
constexpr const char* kEntryMethod = "RunGame";

std::string RemoteManifestUrl() {
  return App::Instance().hotupdateUrl + "/" + kManifestFileName;
}

}  // namespace

void CheckUpdate::CheckHotUpdate() {
  engine::Debug::Log("检查热更新 mRemoteResVersion = " + std::to_string(mRemoteResVersion) +
                     " mLocalResVersion = " + std::to_string(mLocalResVersion));
  // A damaged folder is repaired from the content server even when its version is current.
  bool repair = !damaged_keys_.empty() && !App::Instance().hotupdateUrl.empty();
  if (mLocalResVersion >= mRemoteResVersion && !repair) {
    FinishUpdate();
    return;
  }
  SetState(LauncherState::UpdatingResources);
  engine::Debug::Log("正在进行热更新");
  ILManager::Instance()->inited = false;
  FetchRemoteManifest();
}

void CheckUpdate::FetchRemoteManifest() {
  requests_.Get(RemoteManifestUrl(),
                [this](const std::string& text, const std::vector<uint8_t>& data) {
                  OnRemoteManifest(text, data);
                });
}

void CheckUpdate::OnRemoteManifest(const std::string& text, const std::vector<uint8_t>& data) {
  Utils::StartTimer("CheckHotUpdate");
  // A large manifest takes longer to read than a frame lasts.
  OffMainThread<VersionDataReading>(
      engine::Ref<engine::Behaviour>(this), [text] { return ReadVersionData(text); },
      [this, data](VersionDataReading& remote) { OnRemoteManifestRead(remote, data); });
}

void CheckUpdate::OnRemoteManifestRead(VersionDataReading& remote,
                                       const std::vector<uint8_t>& data) {
  if (!remote.data) {
    // Without a readable manifest nothing can be fetched; the panel lets the user ask again.
    ReportFailure({.what = "remote manifest is not a manifest (" + remote.error + ")",
                   .url = RemoteManifestUrl()});
    view_.ShowNetworkError([self = engine::Ref<CheckUpdate>(this)] {
      if (self) self->FetchRemoteManifest();
    });
    return;
  }
  std::vector<ABData> download =
      ChangedEntries(mLocalABDic, remote.data->abList, damaged_keys_, App::Instance().hotupdateUrl);
  mVersionTextData = data;
  DownloadAssets(
      std::move(download), [this] { OnUpdateComplete(); }, 0);
}

void CheckUpdate::OnUpdateComplete() {
  std::string path = engine::JoinPath(App::Instance().persistentAssetsPath(), kManifestFileName);
  engine::Debug::Log("全部更新完成 保存 version.text文件到 path = " + path);
  // The durable write of a large manifest takes longer than a frame lasts.
  OffMainThread<engine::WriteResult>(
      engine::Ref<engine::Behaviour>(this),
      [path, bytes = mVersionTextData] {
        return engine::WriteFileAtomically(path, std::span<const uint8_t>(bytes));
      },
      [this, path](engine::WriteResult& written) {
        if (!written)
          ReportFailure(
              {.what = "manifest not stored", .file = path, .systemError = written.error()});
        // Every listed file is stored and verified, the damaged ones with them.
        damaged_keys_.clear();
        script_bundle_damaged_ = false;
        FinishUpdate();
      });
}

void CheckUpdate::FinishUpdate() {
  SetState(LauncherState::LoadingScripts);
  if (script_bundle_damaged_) {
    // Downloaded code never runs unverified; the next start tries the repair again.
    ReportFailure(
        {.what = "script bundle does not match the stored manifest and cannot be fetched again; "
                 "not loaded",
         .file = engine::JoinPath(App::Instance().persistentAssetsPath(), ILManager::kBundleName)});
    return;
  }
  if (mLocalResVersion < mRemoteResVersion)
    view_.RefreshVersionText(mRemoteAppVersion, mRemoteResVersion);
  InitAdjust();
  // The host outlives the launcher: the hand-off runs only while the launcher is still there.
  ILManager::Instance()->Init([self = engine::Ref<CheckUpdate>(this)] {
    if (self) self->OnScriptsLoaded();
  });
}

void CheckUpdate::InitAdjust() {
  sdk::AdjustConfig config;
  config.appToken = App::settings().adjustAppToken;
  // The version reply can switch isLog on, so this has to run after that reply was applied.
  config.environment = App::Instance().isLog() ? sdk::AdjustEnvironment::Sandbox
                                               : sdk::AdjustEnvironment::Production;
  sdk::Adjust::Start(config);
}

void CheckUpdate::OnScriptsLoaded() {
  StopRoutine(kChangePiont);
  view_.ShowSlider(false);
  SetState(LauncherState::Running);
  script::InvokeResult run = ILManager::Instance()->InvokeStatic(kEntryType, kEntryMethod);
  // A script exception or bad arguments are logged by the call; these two would pass silently.
  if (run.status == script::InvokeStatus::NotFound ||
      run.status == script::InvokeStatus::Unavailable)
    ReportFailure({.what = std::string("the game cannot start: ") + kEntryType + "." +
                           kEntryMethod +
                           (run.status == script::InvokeStatus::NotFound
                                ? " is not in the loaded scripts"
                                : " is unreachable, the script domain is closed")});
}
