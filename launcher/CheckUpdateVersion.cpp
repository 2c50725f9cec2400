/*
 * Asks the server which app and resource versions are current and chooses the launcher's next step
 * from the reply. RequestAppInfo posts the request, and RequestAppInfoCallback reads the answer,
 * applies its settings and then stops at a ban, stops at the forced-update panel or goes on to the
 * resource update. The settings must be applied first, because the remote resource version is
 * taken from the update address they may replace. An unreadable reply leads to the network-error
 * panel, which can send the request again.
 */
#include <nlohmann/json.hpp>

#include "config/App.h"
#include "framework/SingletonComponent.h"
#include "framework/Utils.h"
#include "launcher/CheckUpdate.h"
#include "platform/device/Application.h"
#include "platform/device/Debug.h"
#include "platform/device/TextEncoding.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "ui/rtl_text/ArabicFixer.h"
#include "ui/widgets/Toast.h"

namespace {

constexpr float kToastStartY = -30;
constexpr float kToastEndY = 0;

std::u16string Shaped(const char* arabic) {
  return Zumrin::ArabicFixer::Fix(engine::Utf8ToUtf16(arabic));
}

std::u16string BanNotice() {
  return Shaped("في الزاوية اليسرى السفلية") + u" DeviceID " + Shaped("تم قفل الجهاز، انقر فوق") +
         u"\n" + Shaped("لنسخ والاتصال بخدمة العملاء") + u" " + Shaped("عبر سناب شات") + u" " +
         Shaped(": zor_tarsel");
}

// The pieces are joined in the reverse of their reading order: read from the right, the text says
// that the DeviceID was copied successfully.
std::u16string CopyConfirmation() {
  return Shaped("بنجاح") + u" DeviceID " + Shaped("تم نسخ");
}

}  // namespace

void CheckUpdate::InitComponent() {
  if (!view_.copyDeviceIDAreaEventTrigger) return;
  auto& triggers = view_.copyDeviceIDAreaEventTrigger->triggers();
  // Cleared first, so that a repeated call leaves one listener and a click shows one toast.
  triggers.clear();
  uikit::EventTrigger::Entry entry;
  entry.eventID = uikit::EventTriggerType::PointerClick;
  entry.callback.AddListener([this](const uikit::PointerEventData&) {
    // The id is read at the click, not at set-up, because a ban reply may name it later.
    engine::Clipboard::Set(deviceId.value_or("null"));
    ShowToast(CopyConfirmation());
  });
  triggers.push_back(std::move(entry));
}

void CheckUpdate::ShowToast(const std::u16string& text) {
  SingletonComponent<Toast>::Instance()->Show(text, kToastStartY, kToastEndY);
}

void CheckUpdate::RequestAppInfo() {
  SetState(LauncherState::CheckingVersion);
  Utils::StartTimer("RequestAppInfo");
  view_.ShowSlider(true);
  view_.SetStatus(Shaped("جار الحصول على معلومات الإصدار"));
  // A retry from the panel comes through here again; stopping the routine by name keeps a second
  // one from running beside it.
  StopRoutine(kChangePiont);
  StartRoutine(kChangePiont, view_.ChangePiont());
  if (view_.mSlider) view_.mSlider->SetValue(0);
  // The slider runs to its end in three seconds whatever the request does; it does not measure
  // progress.
  tween::Value(view_.mSlider, 1.0f, 3.0f);

  nlohmann::json request = {{"packageId", App::Instance().packageId},
                            {"version", engine::Application::version()},
                            {"deviceId", engine::SystemInfo::deviceUniqueIdentifier()}};
  requests_.Post(App::Instance().checkVersionUrl(), request.dump(),
                 [this](const std::string& text, const std::vector<uint8_t>& data) {
                   RequestAppInfoCallback(text, data);
                 });
}

void CheckUpdate::RequestAppInfoCallback(const std::string& jsonStr, const std::vector<uint8_t>&) {
  // After the first readable reply, later ones are ignored. An unreadable one leaves the flag
  // unset, so the retry's answer is still accepted.
  if (isCheckOversionOver) return;
  VersionReplyReading reading = ReadVersionReply(jsonStr);
  for (const std::string& problem : reading.problems)
    engine::Debug::LogError(problem);
  if (!reading.readable) {
    // Not a reply: the request failed, and the panel lets the user ask again.
    ReportFailure({.what = "unreadable version reply", .url = App::Instance().checkVersionUrl()});
    view_.ShowNetworkError([self = engine::Ref<CheckUpdate>(this)] {
      if (self) self->RequestAppInfo();
    });
    return;
  }
  isCheckOversionOver = true;
  Utils::StopTimer("RequestAppInfo");
  if (ApplyVersionReply(reading.reply)) return;  // banned

  App& app = App::Instance();
  // With no update address, or one that gives no version, the local version stands in for the
  // remote one. CheckHotUpdate then compares equal numbers, say 7 and 7, and fetches nothing
  // unless damaged files need repair.
  std::optional<int32_t> remote = app.hotupdateUrl.empty()
                                      ? std::optional<int32_t>(mLocalResVersion)
                                      : ResourceVersionOf(app.hotupdateUrl);
  mRemoteResVersion = remote.value_or(mLocalResVersion);
  if (engine::Application::isEditor()) {
    // In the editor both the app version check and the resource update are skipped.
    FinishUpdate();
  } else {
    CheckForceUpdate();
  }
}

// A field the reply leaves out keeps its present value. The settings are applied even when the
// reply bans the device.
bool CheckUpdate::ApplyVersionReply(const VersionReply& reply) {
  App& app = App::Instance();
  remote_version_named_ = reply.version.has_value();
  if (reply.version) mRemoteAppVersion = *reply.version;
  if (reply.appUpdateUrl) app.forceupdateUrl = *reply.appUpdateUrl;
  if (reply.redirectUrl) app.host = *reply.redirectUrl;
  if (reply.resourceCdnUrl) app.hotupdateUrl = *reply.resourceCdnUrl;
  // The reply's log setting is looked at only while logging is off, so a reply can turn logging on
  // but not off.
  if (app.isLog()) {
    ResetLogEnabled();
  } else if (reply.enableCollectLog) {
    app.setIsLog(*reply.enableCollectLog);
    ResetLogEnabled();
  }
  if (!reply.isBan) return false;
  if (reply.banDeviceId) deviceId = *reply.banDeviceId;
  BanDevice();
  return true;
}

void CheckUpdate::CheckForceUpdate() {
  // Any difference counts, not just a newer version: with "1.4.0" installed, both "1.4.1" and
  // "1.3.9" stop here. The flag is needed because mRemoteAppVersion starts as "1.0.0", which would
  // otherwise demand an update when the reply names no version.
  engine::Debug::Log("检查强制更新 mRemoteAppVersion = " + mRemoteAppVersion +
                     " mLocalAppVersion = " + mLocalAppVersion);
  // Only a reply that names a version can demand an app update.
  if (remote_version_named_ && mRemoteAppVersion != mLocalAppVersion) {
    view_.ShowSlider(false);
    if (view_.mNewVersion) view_.mNewVersion->SetActive(true);
    SetState(LauncherState::ForceUpdate);
    return;
  }
  CheckHotUpdate();
}

void CheckUpdate::OnForceUpdateClick() {
  engine::Application::OpenURL(App::Instance().forceupdateUrl);
}

void CheckUpdate::BanDevice() {
  SetState(LauncherState::Banned);
  ShowToast(BanNotice());
  view_.ShowDeviceId(deviceId.value_or(""));
}
