/*
 * Takes the launcher from waking to the point where RequestAppInfo is called. Reload resets the
 * state, reads a local manifest (the stored one if it is usable, else the packed one) and, when
 * the app version differs from the one last copied, has packed files copied into the persistent
 * folder. The steps are chained by callbacks, with the local manifest parsed through
 * OffMainThread. mLocalABDic and local_manifest_is_stored_, set while reading, decide what the
 * copy may replace. ReportFailure stamps each failure it gets with the current state.
 */
#include "launcher/CheckUpdate.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/App.h"
#include "launcher/OffMainThread.h"
#include "launcher/StoredFiles.h"
#include "platform/base/Log.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/device/Application.h"
#include "platform/device/Debug.h"
#include "platform/device/TextEncoding.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PathUtil.h"
#include "platform/storage/PlayerPrefs.h"
#include "script_host/ILManager.h"

namespace {

struct StoredManifest {
  VersionDataReading reading;
  DamagedFiles damaged;
};

// The file's text, read as a web response's text is: bytes that are not UTF-8 become U+FFFD.
std::optional<std::string> ReadWholeText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return engine::ToValidUtf8(bytes.str());
}

void SetObjectActive(const engine::Ref<engine::Component>& component, bool active) {
  if (engine::Component* target = component.get()) target->gameObject()->SetActive(active);
}

}  // namespace

CheckUpdate::CheckUpdate()
    : requests_(*this, view_,
                [this](LauncherFailure failure) { ReportFailure(std::move(failure)); }) {}

void CheckUpdate::Awake() {
  SetState(LauncherState::Waking);
  engine::Application::SetTargetFrameRate(60);
  ResetLogEnabled();
  engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
  InitComponent();
  Reload();
}

void CheckUpdate::SetState(LauncherState state) {
  state_ = state;
  if (onStateChanged) onStateChanged(state);
}

void CheckUpdate::ReportFailure(LauncherFailure failure) {
  // The current state overwrites whatever the caller set, so SetState has to run before the step
  // whose failures it should label.
  failure.state = state_;
  base::ReportError(failure.Describe());
  if (onFailure) onFailure(failure);
}

void CheckUpdate::ResetLogEnabled() {
  bool is_log = App::Instance().isLog();
  engine::Debug::SetEnabled(is_log);
  if (auto canvas = engine::SceneObject::Find("Canvas")) {
    if (auto reporter = canvas->transform()->Find("Reporter"))
      reporter->gameObject()->SetActive(is_log);
  }
}

void CheckUpdate::Reload() {
  SetState(LauncherState::Reloading);
  SetObjectActive(view_.deviceIDText, false);
  bundles::AssetBundle::UnloadAllAssetBundles(true);
  gameObject()->SetActive(true);
  ILManager::Instance()->inited = false;
  isCheckOversionOver = false;
  view_.ShowSlider(false);
  SetObjectActive(view_.mVersion, false);
  // In the editor the local manifest and the copy are skipped, so this path does not fill the
  // mLocal fields.
  if (engine::Application::isEditor()) {
    RequestAppInfo();
    return;
  }
  SetState(LauncherState::ReadingManifest);
  // Writes cut short by a crash leave temporary files behind; they are never read.
  engine::RemoveTemporaryFiles(App::Instance().persistentAssetsPath());
  InitLocalVersion([this](VersionDataReading& reading) { OnLocalManifest(reading); });
}

void CheckUpdate::InitLocalVersion(std::function<void(VersionDataReading&)> callback) {
  std::string folder = App::Instance().persistentAssetsPath();
  std::string stored = engine::JoinPath(folder, kManifestFileName);
  // Just a missing file is decided here; a file that exists but does not parse is caught in the
  // second lambda below.
  if (!std::filesystem::is_regular_file(stored)) {
    ReadPackedManifest(std::move(callback));
    return;
  }
  // A large manifest takes longer to read and check than a frame lasts.
  OffMainThread<StoredManifest>(
      engine::Ref<engine::Behaviour>(this),
      [stored, folder] {
        // This lambda works on copies of the paths and touches no member; the members are set in
        // the next one.
        StoredManifest manifest;
        std::optional<std::string> text = ReadWholeText(stored);
        manifest.reading =
            text ? ReadVersionData(*text) : VersionDataReading{std::nullopt, "cannot be read"};
        if (manifest.reading.data)
          manifest.damaged =
              FindDamagedFiles(folder, manifest.reading.data->abList, ILManager::kBundleName);
        return manifest;
      },
      [this, stored, callback](StoredManifest& manifest) {
        if (!manifest.reading.data) {
          // A damaged stored manifest must not stop the road: the packed one is read instead.
          engine::Debug::LogError("stored manifest " + stored + " is not a manifest (" +
                                  manifest.reading.error + "); reading the packed one");
          ReadPackedManifest(callback);
          return;
        }
        // The flag and the damage list are set before the callback, because OnLocalManifest may
        // start a copy that reads the flag.
        local_manifest_is_stored_ = true;
        TakeDamagedFiles(std::move(manifest.damaged));
        callback(manifest.reading);
      });
}

void CheckUpdate::ReadPackedManifest(std::function<void(VersionDataReading&)> callback) {
  // Clears what an earlier reload may have set; the copy then takes the whole packed list.
  local_manifest_is_stored_ = false;
  std::string packed = engine::JoinPath(App::Instance().streamingAssetsPath(), kManifestFileName);
  requests_.Get(packed, [this, callback](const std::string& text, const std::vector<uint8_t>&) {
    OffMainThread<VersionDataReading>(
        engine::Ref<engine::Behaviour>(this), [text] { return ReadVersionData(text); }, callback);
  });
}

void CheckUpdate::TakeDamagedFiles(DamagedFiles damaged) {
  for (const std::string& report : damaged.reports)
    base::ReportError(report);
  // Replaces the earlier keys rather than adding to them, so a repeated check drops files that are
  // now intact.
  damaged_keys_ = std::move(damaged.keys);
  script_bundle_damaged_ = damaged.scriptBundle;
}

void CheckUpdate::OnLocalManifest(VersionDataReading& reading) {
  if (!reading.data) {
    ReportFailure(
        {.what = "packed manifest is not a manifest (" + reading.error + ")",
         .file = engine::JoinPath(App::Instance().streamingAssetsPath(), kManifestFileName)});
    return;
  }
  mLocalAppVersion = engine::Application::version();
  mLocalResVersion = reading.data->resVersion;
  // The list is moved out of the reading, which is why the callback takes it by non-const
  // reference.
  mLocalABDic = std::move(reading.data->abList);
  App& app = App::Instance();
  app.packageId = reading.data->packageId;
  app.packageName = reading.data->packageName;
  view_.RefreshVersionText(mLocalAppVersion, mLocalResVersion);

  std::string copied = engine::PlayerPrefs::GetString(kAppVersionKey);
  // With 1.2.0 recorded and 1.3.0 running, the packed files are copied; with 1.3.0 recorded, the
  // copy is skipped. An empty record also leads to a copy.
  if (copied.empty() || copied != engine::Application::version()) {
    SetState(LauncherState::CopyingPacked);
    CopyABToPersistentPath([this] { OnCopyComplete(); });
  } else {
    RequestAppInfo();
  }
  engine::Debug::Log("渠道 = " + app.packageId + " 包名 = " + app.packageName);
}

void CheckUpdate::CopyABToPersistentPath(std::function<void()> callback) {
  std::error_code error;
  std::filesystem::create_directories(App::Instance().persistentAssetsPath(), error);
  if (!local_manifest_is_stored_) {
    // Without a stored manifest, mLocalABDic is the packed list itself, so all its entries are
    // copied.
    CopyPackedEntries(mLocalABDic, std::move(callback));
    return;
  }
  // The folder was updated before: a packed file replaces only what the stored manifest expects
  // unchanged, so updated files are never overwritten by older packed ones.
  std::string packed = engine::JoinPath(App::Instance().streamingAssetsPath(), kManifestFileName);
  requests_.Get(packed, [this, callback](const std::string& text, const std::vector<uint8_t>&) {
    VersionDataReading reading = ReadVersionData(text);
    if (!reading.data)
      engine::Debug::LogError("packed manifest is not a manifest (" + reading.error + ")");
    // An unreadable packed manifest leaves this empty, and the copy step is then started with no
    // files.
    ABDictionary same;
    for (const auto& [key, entry] : mLocalABDic) {
      if (!reading.data) break;
      // Both hashes must be present and equal. A file with stored hash a1 and packed hash a1 is
      // copied; stored b2 against packed a1 is left alone, as is a key missing from the packed
      // list.
      auto packed_entry = reading.data->abList.find(key);
      if (packed_entry != reading.data->abList.end() && packed_entry->second.hashCode &&
          entry.hashCode && *packed_entry->second.hashCode == *entry.hashCode) {
        same[key] = entry;
      }
    }
    CopyPackedEntries(same, callback);
  });
}

void CheckUpdate::CopyPackedEntries(const ABDictionary& entries, std::function<void()> callback) {
  std::vector<ABData> list;
  for (const auto& [key, entry] : entries) {
    list.push_back(entry);
    // The copy goes through the download pass, with url pointed at the packed folder. The list
    // holds copies, so the entries in mLocalABDic keep their own url.
    list.back().url = App::Instance().streamingAssetsPath();
  }
  DownloadAssets(std::move(list), std::move(callback), 0);
}

void CheckUpdate::OnCopyComplete() {
  if (local_manifest_is_stored_)  // the copy may have healed some
    TakeDamagedFiles(FindDamagedFiles(App::Instance().persistentAssetsPath(), mLocalABDic,
                                      ILManager::kBundleName));
  engine::PlayerPrefs::DeleteKey(kLoginTypeKey);
  // The version is recorded only once the copy has called back; if the app quits midway, the old
  // value stays and the next start copies again.
  engine::PlayerPrefs::SetString(kAppVersionKey, engine::Application::version());
  RequestAppInfo();
}

void CheckUpdate::DownloadAssets(std::vector<ABData> list, std::function<void()> callback,
                                 int times) {
  DownloadPass::DownloadAssets(
      {.host = engine::Ref<engine::Behaviour>(this),
       .view = &view_,
       .folder = App::Instance().persistentAssetsPath(),
       .report =
           [self = engine::Ref<CheckUpdate>(this)](LauncherFailure failure) {
             // The reference is tested first, so a failure that arrives after this component is
             // destroyed is dropped.
             if (self) self->ReportFailure(std::move(failure));
           }},
      std::move(list), std::move(callback), times);
}
