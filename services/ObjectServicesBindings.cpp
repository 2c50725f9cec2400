#include "services/ObjectServicesBindings.h"

#include <array>
#include <map>
#include <memory>
#include <utility>

#include "platform/base/ShellContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "services/ads/ApplovinAds.h"
#include "services/push/FirebaseMessageManager.h"

namespace {

// The objects the scripts created, by handle, and the messages being delivered. Main thread.
struct ServiceObjects {
  int64_t lastHandle = 0;
  std::map<int64_t, std::unique_ptr<ApplovinAds>> ads;
  std::map<int64_t, std::unique_ptr<FirebaseMessageManager>> managers;
  std::map<int64_t, const FirebaseMessageData*> deliveries;
  std::map<int64_t, engine::RoutineHandle> routines;
};

ServiceObjects& Objects() {
  return base::ShellContext::Current().Get<ServiceObjects>();
}

template <class T>
T* Find(std::map<int64_t, std::unique_ptr<T>>& objects, int64_t handle) {
  auto found = objects.find(handle);
  return found == objects.end() ? nullptr : found->second.get();
}

template <class T, class... Args>
int64_t Add(std::map<int64_t, std::unique_ptr<T>>& objects, Args&&... args) {
  const int64_t handle = ++Objects().lastHandle;
  objects.emplace(handle, std::make_unique<T>(std::forward<Args>(args)...));
  return handle;
}

// The record as the SDK's handlers see it: each action asks the script record to raise its field.
ApplovinAds::Request AdRequest(std::string unit, const script::ScriptCallback& raise) {
  auto callBack = std::make_shared<ApplovinAds::CallBack>();
  std::function<void()> ApplovinAds::CallBack::*const fields[] = {
      &ApplovinAds::CallBack::OnAdLoad,
      &ApplovinAds::CallBack::OnAdLoadFail,
      &ApplovinAds::CallBack::OnAdVideoStartEvent,
      &ApplovinAds::CallBack::OnAdVideoEndEvent,
      &ApplovinAds::CallBack::OnAdVideoPlayFail,
      &ApplovinAds::CallBack::OnAdClick,
      &ApplovinAds::CallBack::OnReward,
      &ApplovinAds::CallBack::OnAdVideoClosedEvent,
      &ApplovinAds::CallBack::StartLoadingADSource,
      &ApplovinAds::CallBack::FinishLoadingADSource,
      &ApplovinAds::CallBack::FailToLoadADSource,
      &ApplovinAds::CallBack::StartBiddingADSource,
      &ApplovinAds::CallBack::FinishBiddingADSource,
      &ApplovinAds::CallBack::FailBiddingADSource,
  };
  for (int32_t index = 0; index < static_cast<int32_t>(std::size(fields)); ++index)
    (*callBack).*fields[index] = [raise, index] { raise.Invoke({index}); };
  return std::make_shared<ApplovinAds::PlayAdData>(
      ApplovinAds::PlayAdData{std::move(unit), std::move(callBack)});
}

FirebaseMessageManager::ObjectAction MessageDelivery(script::ScriptCallback deliver) {
  if (!deliver) return nullptr;
  return [deliver = std::move(deliver)](const std::any& value) {
    const auto& message = std::any_cast<const FirebaseMessageData&>(value);
    const int64_t delivery = ++Objects().lastHandle;
    Objects().deliveries.emplace(delivery, &message);
    deliver.Invoke({delivery});
    Objects().deliveries.erase(delivery);
  };
}

FirebaseMessageManager::ObjectAction TokenDelivery(script::ScriptCallback deliver) {
  if (!deliver) return nullptr;
  return [deliver = std::move(deliver)](const std::any& value) {
    deliver.Invoke({script::TextValue(std::any_cast<const std::string&>(value))});
  };
}

const FirebaseMessageData* Delivered(int64_t delivery) {
  auto found = Objects().deliveries.find(delivery);
  return found == Objects().deliveries.end() ? nullptr : found->second;
}

const std::optional<std::string>* MessageFieldOf(int64_t delivery, int32_t field) {
  const FirebaseMessageData* message = Delivered(delivery);
  if (!message) return nullptr;
  const std::array<const std::optional<std::string>*, 5> fields = {
      &message->Title, &message->Body, &message->ChannelId, &message->From, &message->Link};
  return field >= 0 && field < static_cast<int32_t>(fields.size()) ? fields[field] : nullptr;
}

const std::pair<std::string, std::string>* DataEntry(int64_t delivery, int32_t index) {
  const FirebaseMessageData* message = Delivered(delivery);
  if (!message || !message->Datas || index < 0 ||
      index >= static_cast<int32_t>(message->Datas->size())) {
    return nullptr;
  }
  return &(*message->Datas)[index];
}

// The live component T on the live scene object with instance id `id`, or null.
template <class T>
T* ComponentOf(int64_t id) {
  if (!engine::Engine::Exists()) return nullptr;
  for (const auto& object : engine::Engine::Current().objects()) {
    if (object->IsAlive() && object->InstanceId() == id) return object->GetComponent<T>().get();
  }
  return nullptr;
}

script::ScriptValue WrapObject(const script::ScriptDomain& domain, const char* type,
                               const engine::Component& component) {
  auto result = domain.Invoke(type, "FromObjectId", {component.gameObject()->InstanceId()});
  return result.Ok() ? result.value : script::ScriptValue{};
}

}  // namespace

int64_t ApplovinAdsBindings::Create(std::string sdkKey, std::string firstAd, std::string userId) {
  return Add(Objects().ads, sdkKey, firstAd, userId);
}

bool ApplovinAdsBindings::HasAdReady(int64_t ads, std::string unit, script::ScriptCallback raise) {
  ApplovinAds* found = Find(Objects().ads, ads);
  return found && found->HasAdReady(AdRequest(std::move(unit), raise));
}

void ApplovinAdsBindings::LoadVideo(int64_t ads, std::string unit, script::ScriptCallback raise) {
  if (ApplovinAds* found = Find(Objects().ads, ads))
    found->LoadVideo(AdRequest(std::move(unit), raise));
}

void ApplovinAdsBindings::PlayAdVideoData(int64_t ads, std::string unit,
                                          script::ScriptCallback raise) {
  if (ApplovinAds* found = Find(Objects().ads, ads))
    found->PlayAdVideoData(AdRequest(std::move(unit), raise));
}

void ApplovinAdsBindings::ShowAdVideoData(int64_t ads, std::string unit,
                                          script::ScriptCallback raise) {
  if (ApplovinAds* found = Find(Objects().ads, ads))
    found->ShowAdVideoData(AdRequest(std::move(unit), raise));
}

void ApplovinAdsBindings::CloseVideo(int64_t ads, std::string adUnitIdentifier) {
  if (ApplovinAds* found = Find(Objects().ads, ads)) found->CloseVideo(adUnitIdentifier);
}

int64_t FirebaseMessageManagerBindings::Create() {
  return Add(Objects().managers);
}

void FirebaseMessageManagerBindings::SetOnMessageReceiveAction(int64_t manager,
                                                               script::ScriptCallback deliver) {
  if (auto* found = Find(Objects().managers, manager))
    found->SetOnMessageReceiveAction(MessageDelivery(std::move(deliver)));
}

void FirebaseMessageManagerBindings::SetOnTokenReceivedAction(int64_t manager,
                                                              script::ScriptCallback deliver) {
  if (auto* found = Find(Objects().managers, manager))
    found->SetOnTokenReceivedAction(TokenDelivery(std::move(deliver)));
}

void FirebaseMessageManagerBindings::FirebaseSubscribeAsync(int64_t manager, std::string subject) {
  if (auto* found = Find(Objects().managers, manager)) found->FirebaseSubscribeAsync(subject);
}

void FirebaseMessageManagerBindings::UnFirebaseSubscribeAsync(int64_t manager,
                                                              std::string subject) {
  if (auto* found = Find(Objects().managers, manager)) found->UnFirebaseSubscribeAsync(subject);
}

void FirebaseMessageManagerBindings::FirebaseGetTokenAsync(int64_t manager) {
  if (auto* found = Find(Objects().managers, manager)) found->FirebaseGetTokenAsync();
}

void FirebaseMessageManagerBindings::FirebaseGetTokenAsyncReturnToken(
    int64_t manager, script::ScriptCallback deliver) {
  if (auto* found = Find(Objects().managers, manager))
    found->FirebaseGetTokenAsyncReturnToken(TokenDelivery(std::move(deliver)));
}

void FirebaseMessageManagerBindings::FirebaseDeleteTokenAsync(int64_t manager) {
  if (auto* found = Find(Objects().managers, manager)) found->FirebaseDeleteTokenAsync();
}

bool FirebaseMessageManagerBindings::MessageHas(int64_t delivery, int32_t field) {
  const auto* value = MessageFieldOf(delivery, field);
  return value && value->has_value();
}

std::string FirebaseMessageManagerBindings::MessageField(int64_t delivery, int32_t field) {
  const auto* value = MessageFieldOf(delivery, field);
  return value ? value->value_or("") : "";
}

int32_t FirebaseMessageManagerBindings::MessageDataCount(int64_t delivery) {
  const FirebaseMessageData* message = Delivered(delivery);
  return message && message->Datas ? static_cast<int32_t>(message->Datas->size()) : -1;
}

std::string FirebaseMessageManagerBindings::MessageDataKey(int64_t delivery, int32_t index) {
  const auto* entry = DataEntry(delivery, index);
  return entry ? entry->first : "";
}

std::string FirebaseMessageManagerBindings::MessageDataValue(int64_t delivery, int32_t index) {
  const auto* entry = DataEntry(delivery, index);
  return entry ? entry->second : "";
}

script::ScriptValue WebViewBindings::Wrap(const script::ScriptDomain& domain,
                                          const WebViewConfig& config) {
  return WrapObject(domain, kConfigType, config);
}

script::ScriptValue WebViewBindings::Wrap(const script::ScriptDomain& domain,
                                          const HotScript::WebViewWithTwitter& login) {
  return WrapObject(domain, kTwitterType, login);
}

void WebViewBindings::InitConfig(int64_t id) {
  if (auto* config = ComponentOf<WebViewConfig>(id)) config->InitConfig();
}

int64_t WebViewBindings::StartLoadUrl(int64_t id, std::string headWebUrl) {
  auto* config = ComponentOf<WebViewConfig>(id);
  if (!config) return 0;
  const int64_t routine = ++Objects().lastHandle;
  Objects().routines.emplace(routine, config->StartRoutine(config->LoadUrl(std::move(headWebUrl))));
  return routine;
}

bool WebViewBindings::IsLoading(int64_t routine) {
  auto found = Objects().routines.find(routine);
  if (found == Objects().routines.end()) return false;
  if (found->second.IsRunning()) return true;
  Objects().routines.erase(found);
  return false;
}

void WebViewBindings::ConfigReload(int64_t id) {
  if (auto* config = ComponentOf<WebViewConfig>(id)) config->Reload();
}

void WebViewBindings::ConfigClose(int64_t id) {
  if (auto* config = ComponentOf<WebViewConfig>(id)) config->Close();
}

int32_t WebViewBindings::ConfigProgress(int64_t id) {
  auto* config = ComponentOf<WebViewConfig>(id);
  return config ? config->GetProgress() : 0;
}

void WebViewBindings::Init(int64_t id, std::string callbackURL,
                           script::ScriptCallback parseCallbackUrl) {
  auto* login = ComponentOf<HotScript::WebViewWithTwitter>(id);
  if (!login) return;
  HotScript::WebViewWithTwitter::ParseCallback receiver;
  if (parseCallbackUrl) {
    receiver = [parseCallbackUrl](const std::string& url) {
      parseCallbackUrl.Invoke({script::TextValue(url)});
    };
  }
  login->Init(std::move(callbackURL), std::move(receiver));
}

void WebViewBindings::LoadUrl(int64_t id, std::string url) {
  if (auto* login = ComponentOf<HotScript::WebViewWithTwitter>(id)) login->LoadUrl(url);
}

void WebViewBindings::Reload(int64_t id) {
  if (auto* login = ComponentOf<HotScript::WebViewWithTwitter>(id)) login->Reload();
}

void WebViewBindings::Close(int64_t id) {
  if (auto* login = ComponentOf<HotScript::WebViewWithTwitter>(id)) login->Close();
}

int32_t WebViewBindings::GetProgress(int64_t id) {
  auto* login = ComponentOf<HotScript::WebViewWithTwitter>(id);
  return login ? login->GetProgress() : 0;
}
