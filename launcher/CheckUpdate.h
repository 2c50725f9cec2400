#pragma once
// CheckUpdate: the launcher scene's component that brings the app from its start to the running
// scripts. It wires the road's steps together: local manifest, copy of the packed resources on the
// first run of an app version, version check (ban, forced update), resource update, hand-off to
// the script host. The requests, the download pass, the reading of the version reply and the user
// interface are their own classes (LauncherRequests, DownloadPass, VersionReply, LauncherView).
//
// Its steps are spread over a few files by topic: CheckUpdate.cpp (wake-up, reload, manifest,
// copy), CheckUpdateVersion.cpp (version check), CheckUpdateResources.cpp (resource update,
// hand-off).

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/LauncherState.h"
#include "config/VersionData.h"
#include "launcher/DownloadPass.h"
#include "launcher/LauncherFailure.h"
#include "launcher/LauncherRequests.h"
#include "launcher/LauncherView.h"
#include "launcher/StoredFiles.h"
#include "launcher/VersionReply.h"
#include "platform/engine/Behaviour.h"

class CheckUpdate : public engine::Behaviour {
 public:
  static constexpr const char* kAppVersionKey = "VEXA_qlz_appVersion";
  static constexpr const char* kLoginTypeKey = "VEXA_qlz_LoginType";
  static constexpr const char* kChangePiont = "ChangePiont";

  CheckUpdate();

  // Starts the road again from its reload step; the scripts call it.
  void Reload();
  // The forced-update panel's button: opens the store page.
  void OnForceUpdateClick();

  // The scene references and what the launcher shows; the scene sets the references.
  LauncherView& view() { return view_; }
  const LauncherView& view() const { return view_; }

  // Where the road stands; each change is reported to the listener (the terminal, tests).
  LauncherState state() const { return state_; }
  std::function<void(LauncherState)> onStateChanged;
  // Each failure that stops the road or waits on the network-error panel, with its cause.
  std::function<void(const LauncherFailure&)> onFailure;
  // What the version reply named: the app version, and the device id of a ban (none before).
  const std::string& remoteAppVersion() const { return mRemoteAppVersion; }
  const std::optional<std::string>& bannedDeviceId() const { return deviceId; }

 protected:
  void Awake() override;

 private:
  void SetState(LauncherState state);
  void ReportFailure(LauncherFailure failure);

  // Start-up and reload.
  void ResetLogEnabled();
  // Reads the stored manifest, or else the packed one, off the main thread.
  void InitLocalVersion(std::function<void(VersionDataReading&)> callback);
  void ReadPackedManifest(std::function<void(VersionDataReading&)> callback);
  // Stored files that are missing or damaged count as changed, so the update fetches them again.
  void TakeDamagedFiles(DamagedFiles damaged);
  void OnLocalManifest(VersionDataReading& reading);
  void CopyABToPersistentPath(std::function<void()> callback);
  void CopyPackedEntries(const ABDictionary& entries, std::function<void()> callback);
  void OnCopyComplete();

  // Version check.
  void InitComponent();
  void RequestAppInfo();
  void RequestAppInfoCallback(const std::string& jsonStr, const std::vector<uint8_t>& data);
  // Applies the reply's settings; returns whether it banned the device.
  bool ApplyVersionReply(const VersionReply& reply);
  void BanDevice();
  void CheckForceUpdate();
  void ShowToast(const std::u16string& text);

  // Resource update and hand-off.
  void CheckHotUpdate();
  void FetchRemoteManifest();
  void OnRemoteManifest(const std::string& text, const std::vector<uint8_t>& data);
  void OnRemoteManifestRead(VersionDataReading& remote, const std::vector<uint8_t>& data);
  void OnUpdateComplete();
  void FinishUpdate();
  void InitAdjust();
  void OnScriptsLoaded();

  void DownloadAssets(std::vector<ABData> list, std::function<void()> callback, int times);

  LauncherView view_;
  LauncherRequests requests_;
  LauncherState state_ = LauncherState::Waking;

  std::optional<std::string> deviceId;
  std::vector<uint8_t> mVersionTextData;
  std::string mLocalAppVersion = "1.4.0";
  std::string mRemoteAppVersion = "1.0.0";
  int32_t mLocalResVersion = 0;
  int32_t mRemoteResVersion = 0;
  ABDictionary mLocalABDic;
  bool isCheckOversionOver = false;
  bool remote_version_named_ = false;  // whether this road's reply named the app version
  // Whether the local manifest came from the resource folder (an earlier update) or the package.
  bool local_manifest_is_stored_ = false;
  std::set<std::string> damaged_keys_;  // stored entries whose files must be fetched again
  bool script_bundle_damaged_ = false;  // and the script bundle must not be loaded until then
};
