#pragma once
// CheckUpdate: the launcher scene's component that brings the app from its start to the running
// scripts: local manifest, copy of the packed resources on the first run of an app version, version
// check (ban, forced update), resource update with its download passes, hand-off to the script
// host.
//
// Its work is spread over a few files by topic: CheckUpdate.cpp (wake-up, reload, manifest, copy),
// CheckUpdateRequests.cpp (web requests, progress dots), CheckUpdateVersion.cpp (version check),
// CheckUpdateResources.cpp (resource update, hand-off), CheckUpdateDownload.cpp (download pass).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "launcher/DownloadPass.h"
#include "launcher/DownloadPro.h"
#include "config/LauncherState.h"
#include "config/VersionData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/EventTrigger.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/Text.h"

namespace net {
class WebRequest;
}

class CheckUpdate : public engine::Behaviour {
 public:
  using VersionData = ::VersionData;
  using ABData = ::ABData;
  using DownloadPro = ::DownloadPro;
  // A request's completion: the response as text and as raw bytes.
  using RequestCallback =
      std::function<void(const std::string& text, const std::vector<uint8_t>& data)>;
  using ProgressCallback = std::function<void(DownloadPro&)>;
  // A download's per-file completion: the finished request on success, else none, and the entry.
  using FileCallback = std::function<void(net::WebRequest* response, const ABData& entry)>;

  static constexpr const char* kAppVersionKey = "VEXA_qlz_appVersion";
  static constexpr const char* kLoginTypeKey = "VEXA_qlz_LoginType";
  static constexpr const char* kChangePiont = "ChangePiont";

  // Scene references (set when the launcher scene is built).
  engine::Ref<uikit::Text> mVersion;
  engine::Ref<uikit::Slider> mSlider;
  engine::Ref<uikit::Text> mDesc;
  engine::Ref<engine::SceneObject> mNewVersion;
  engine::Ref<engine::SceneObject> mDisconnect;
  engine::Ref<uikit::Button> mDisconnectBtn;
  engine::Ref<uikit::Text> deviceIDText;
  engine::Ref<uikit::EventTrigger> copyDeviceIDAreaEventTrigger;

  std::optional<std::string> deviceId;
  std::vector<uint8_t> mVersionTextData;
  std::string mLocalAppVersion = "1.4.0";
  std::string mRemoteAppVersion = "1.0.0";
  int32_t mLocalResVersion = 0;
  int32_t mRemoteResVersion = 0;
  ABDictionary mLocalABDic;
  bool isCheckOversionOver = false;
  tween::Tween percentTween;
  // Fraction of the entries finished in the current pass. Shared with the write completions,
  // which run on pool threads and may outlive the component.
  std::shared_ptr<std::atomic<float>> percentTemp = std::make_shared<std::atomic<float>>(0.0f);

  static const std::u16string& downloadProDesStr();
  // "{0}% " + downloadProDesStr + "[{1}/{2}]"
  static const std::u16string& downloadProStr();

  // Start-up and reload.
  void Reload();
  void ResetLogEnabled();
  void InitLocalVersion(std::function<void(const std::string&)> callback);
  void CopyABToPersistentPath(std::function<void()> callback);
  void RefreshVersionText(const std::string& appVersion, int resVersion);

  // Web requests and progress dots.
  engine::Routine ToGetRequest(std::string url, RequestCallback succeed, int times);
  engine::Routine ToPostRequest(std::string url, std::string jsonStr, RequestCallback complete,
                                int times);
  engine::Routine ChangePiont();
  engine::Routine WaitForObject(std::function<void()> callback, std::string name);
  engine::Routine WaitForTime(std::function<void()> action, float seconds);

  // Version check.
  void InitComponent();
  void RequestAppInfo();
  void RequestAppInfoCallback(const std::string& jsonStr, const std::vector<uint8_t>& data);
  void BanDevice();
  void CheckForceUpdate();
  void OnForceUpdateClick();

  // Resource update and hand-off.
  void CheckHotUpdate();
  void FinishUpdate();
  void InitAdjust();

  // Download pass.
  void DownloadAssets(std::vector<ABData> list, std::function<void()> callback, int times);
  engine::Routine ToDownloadAsset(std::vector<ABData> list, ProgressCallback progress,
                                  FileCallback complete);
  engine::Routine ToDownloadAsset(std::string url, int64_t maxFileSize, ProgressCallback progress,
                                  std::function<void(net::WebRequest*)> complete);
  // Verifies (when expected_sha256 is set) and stores the bytes on a pool thread, then runs the
  // callback there with whether the file was stored.
  static void WriteAsync(std::string filePath, std::vector<uint8_t> bytes,
                         std::optional<std::string> expected_sha256,
                         std::function<void(bool stored)> callback);
  void UpdateProgress(const DownloadPro& record);
  void UpdateProgress2(const DownloadPro& record);
  void KillUpdateProgressTween();

  // Where the road stands; each change is reported to the listener (the terminal, tests).
  LauncherState state() const { return state_; }
  bool networkErrorShown() const;
  std::function<void(LauncherState)> onStateChanged;

 protected:
  void Awake() override;

 private:
  void SetState(LauncherState state);
  engine::Routine RunRequest(std::unique_ptr<net::WebRequest> request, RequestCallback done,
                             int times, std::function<void(int)> again);
  void OnLocalManifest(const std::string& text);
  void CopyPackedEntries(const ABDictionary& entries, std::function<void()> callback);
  void OnCopyComplete();
  void FetchRemoteManifest();
  void OnRemoteManifest(const std::string& text, const std::vector<uint8_t>& data);
  void OnUpdateComplete();
  void OnScriptsLoaded();
  void ShowNetworkError(std::function<void()> retry);
  void OnFileFetched(const std::shared_ptr<DownloadPass>& pass, net::WebRequest* response,
                     const ABData& entry);
  static void OnFileStored(const std::shared_ptr<DownloadPass>& pass, const ABData& entry);
  static void FinishFailedEntry(const std::shared_ptr<DownloadPass>& pass, const ABData& entry);
  static void QueueEndOfPass(const std::shared_ptr<DownloadPass>& pass);
  void EndOfPass(const std::shared_ptr<DownloadPass>& pass);
  void SetDownloadText(int percent, int64_t curFileSize, int64_t maxFileSize);
  // Applies the reply's settings; returns whether it banned the device.
  bool ApplyVersionReply(const std::string& jsonStr);
  void ShowToast(const std::u16string& text);

  LauncherState state_ = LauncherState::Waking;
  // Whether the local manifest came from the resource folder (an earlier update) or the package.
  bool local_manifest_is_stored_ = false;
};
