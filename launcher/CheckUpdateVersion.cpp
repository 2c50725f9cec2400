#include <charconv>
#include <nlohmann/json.hpp>

#include "framework/SingletonComponent.h"
#include "framework/Utils.h"
#include "config/App.h"
#include "launcher/CheckUpdate.h"
#include "platform/device/Application.h"
#include "platform/device/Debug.h"
#include "platform/device/TextEncoding.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "ui/rtl_text/ArabicFixer.h"
#include "ui/widgets/Toast.h"

namespace {

using Json = nlohmann::json;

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

std::u16string CopyConfirmation() {
  return Shaped("بنجاح") + u" DeviceID " + Shaped("تم نسخ");
}

// The text after the last "." of a content-server URL, as a resource version.
std::optional<int32_t> ResourceVersionOf(const std::string& url) {
  std::string_view last = url;
  if (size_t dot = last.rfind('.'); dot != std::string_view::npos) last = last.substr(dot + 1);
  int32_t version = 0;
  auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), version);
  if (error != std::errc() || end != last.data() + last.size() || last.empty()) return std::nullopt;
  return version;
}

// One member of a reply object. Null is absent; a missing member or one of another JSON type than
// expected is outside the contract: logged and taken as absent.
const Json* ReplyMember(const Json& object, const char* key, bool (Json::*is_type)() const noexcept,
                        const char* type_name) {
  auto member = object.find(key);
  if (member == object.end()) {
    engine::Debug::LogError(std::string("version reply: \"") + key + "\" is missing");
    return nullptr;
  }
  if (member->is_null()) return nullptr;
  if (!((*member).*is_type)()) {
    engine::Debug::LogError(std::string("version reply: \"") + key + "\" is not " + type_name +
                            "; ignored");
    return nullptr;
  }
  return &*member;
}

const Json* StringMember(const Json& object, const char* key) {
  return ReplyMember(object, key, &Json::is_string, "a string");
}

}  // namespace

void CheckUpdate::InitComponent() {
  if (!copyDeviceIDAreaEventTrigger) return;
  auto& triggers = copyDeviceIDAreaEventTrigger->triggers();
  triggers.clear();
  uikit::EventTrigger::Entry entry;
  entry.eventID = uikit::EventTriggerType::PointerClick;
  entry.callback.AddListener([this](const uikit::PointerEventData&) {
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
  mSlider->gameObject()->SetActive(true);
  mDesc->SetText(Shaped("جار الحصول على معلومات الإصدار"));
  StopRoutine(kChangePiont);
  StartRoutine(kChangePiont, ChangePiont());
  mSlider->SetValue(0);
  tween::Value(mSlider, 1.0f, 3.0f);

  Json request = {{"packageId", App::Instance().packageId},
                  {"version", engine::Application::version()},
                  {"deviceId", engine::SystemInfo::deviceUniqueIdentifier()}};
  StartRoutine(ToPostRequest(
      App::Instance().checkVersionUrl(), request.dump(),
      [this](const std::string& text, const std::vector<uint8_t>& data) {
        RequestAppInfoCallback(text, data);
      },
      0));
}

void CheckUpdate::RequestAppInfoCallback(const std::string& jsonStr, const std::vector<uint8_t>&) {
  if (isCheckOversionOver) return;
  isCheckOversionOver = true;
  Utils::StopTimer("RequestAppInfo");
  if (ApplyVersionReply(jsonStr)) return;  // banned

  App& app = App::Instance();
  std::optional<int32_t> remote = app.hotupdateUrl.empty()
                                      ? std::optional<int32_t>(mLocalResVersion)
                                      : ResourceVersionOf(app.hotupdateUrl);
  mRemoteResVersion = remote.value_or(mLocalResVersion);
  if (engine::Application::isEditor()) {
    FinishUpdate();
  } else {
    CheckForceUpdate();
  }
}

bool CheckUpdate::ApplyVersionReply(const std::string& jsonStr) {
  Json reply = Json::parse(jsonStr, nullptr, false);
  if (reply.is_discarded() || !(reply.is_object() || reply.is_null())) {
    engine::Debug::LogError(std::string("version reply is not ") +
                            (reply.is_discarded() ? "JSON" : "a JSON object") +
                            "; no setting is changed");
    return false;
  }
  const Json* data =
      reply.is_null() ? nullptr : ReplyMember(reply, "data", &Json::is_object, "an object");
  if (!data) return false;

  App& app = App::Instance();
  if (const Json* version = StringMember(*data, "version"))
    mRemoteAppVersion = version->get<std::string>();
  if (const Json* url = StringMember(*data, "appUpdateUrl"))
    app.forceupdateUrl = url->get<std::string>();
  if (const Json* url = StringMember(*data, "redirectUrl")) app.host = url->get<std::string>();
  if (const Json* url = StringMember(*data, "resourceCdnUrl")) {
    std::string cdn = url->get<std::string>();
    if (cdn.empty() || ResourceVersionOf(cdn)) {
      app.hotupdateUrl = cdn;
    } else {
      engine::Debug::LogError("version reply: \"resourceCdnUrl\" " + cdn +
                              " does not end in a resource version; ignored");
    }
  }
  if (app.isLog()) {
    ResetLogEnabled();
  } else if (const Json* log =
                 ReplyMember(*data, "enableCollectLog", &Json::is_boolean, "a boolean")) {
    app.setIsLog(log->get<bool>());
    ResetLogEnabled();
  }

  const Json* extended = ReplyMember(*data, "extendedData", &Json::is_object, "an object");
  const Json* is_ban =
      extended ? ReplyMember(*extended, "isBan", &Json::is_boolean, "a boolean") : nullptr;
  if (!is_ban || !is_ban->get<bool>()) return false;
  auto id = extended->find("banDeviceId");
  if (id != extended->end() && id->is_string()) {
    deviceId = id->get<std::string>();
  } else {
    engine::Debug::LogError("version reply: a ban without a \"banDeviceId\" string");
  }
  BanDevice();
  return true;
}

void CheckUpdate::CheckForceUpdate() {
  engine::Debug::Log("检查强制更新 mRemoteAppVersion = " + mRemoteAppVersion +
                     " mLocalAppVersion = " + mLocalAppVersion);
  if (mRemoteAppVersion != mLocalAppVersion) {
    mSlider->gameObject()->SetActive(false);
    mNewVersion->SetActive(true);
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
  deviceIDText->gameObject()->SetActive(true);
  deviceIDText->SetText(u"DeviceID: " + engine::Utf8ToUtf16(deviceId.value_or("")));
}
