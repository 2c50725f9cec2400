/*
 * Runs rewarded adverts as a loop driven by the SDK's events. The constructor registers for the
 * initialised report and starts the SDK; that report subscribes one handler per row of kHandlings
 * and asks for the first load. From then on Handle looks up each event's row, raises the script's
 * action and, where the row says so, loads again. Requests go through Take, which changes the unit
 * and record that later events use.
 */
#include "services/ads/ApplovinAds.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/base/Fail.h"
#include "platform/device/Debug.h"

using engine::Debug;
using sdk::RewardedEvent;

// Shared by the wrapper and the handlers it registered. Both readers return copies, so the mutex
// is never held during an SDK call or a script action.
struct ApplovinAds::State {
  mutable std::mutex mutex;
  std::string unit;
  Request playAdData;
  bool subscribed = false;  // the rewarded-advert handlers

  std::string Unit() const {
    std::lock_guard lock(mutex);
    return unit;
  }
  Request Record() const {
    std::lock_guard lock(mutex);
    return playAdData;
  }
};

namespace {

using Action = std::function<void()> ApplovinAds::CallBack::*;

// One row drives both the subscription and the dispatch, so a further event needs only a row in
// the table.
struct Handling {
  RewardedEvent event;
  const char* log;
  Action action;  // null: none raised
  bool reload;
};

// In subscription order.
constexpr Handling kHandlings[] = {
    {RewardedEvent::Loaded, "Rewarded ad loaded", &ApplovinAds::CallBack::OnAdLoad, false},
    {RewardedEvent::LoadFailed,
     "Rewarded ad failed to load with error code: ", &ApplovinAds::CallBack::OnAdLoadFail, true},
    {RewardedEvent::DisplayFailed, "Rewarded ad failed to display with error code: ", nullptr,
     true},
    {RewardedEvent::Displayed, "Rewarded ad displayed", &ApplovinAds::CallBack::OnAdVideoStartEvent,
     false},
    {RewardedEvent::Clicked, "Rewarded ad clicked", &ApplovinAds::CallBack::OnAdClick, false},
    {RewardedEvent::Hidden, "Rewarded ad dismissed", nullptr, true},
    {RewardedEvent::ReceivedReward, "Rewarded ad received reward", &ApplovinAds::CallBack::OnReward,
     false},
    {RewardedEvent::RevenuePaid, "Rewarded ad revenue paid", nullptr, false},
};

// The events whose log text ends in a colon and is completed with the error code's name.
bool IsFailure(RewardedEvent event) {
  return event == RewardedEvent::LoadFailed || event == RewardedEvent::DisplayFailed;
}

// The SDK's event record: "name" then "adUnitId".
std::string BaseEventProps(const std::string& eventName, const std::string& adUnitId) {
  nlohmann::ordered_json props;
  props["name"] = eventName;
  props["adUnitId"] = adUnitId;
  return props.dump();
}

}  // namespace

ApplovinAds::ApplovinAds(const std::string& sdkKey, const std::string& firstAd,
                         const std::string& /*userId*/)
    : state_(std::make_shared<State>()) {
  // The handler captures the state and not `this`, as it may run after the wrapper is destroyed.
  sdk::AppLovin::OnSdkInitialized([state = state_] { OnSdkInitialized(state); });
  {
    // The lock is needed already here: the handler is registered, and a report caused by another
    // wrapper may read the unit at the same time. The unit is set before InitializeSdk so that
    // this wrapper's own report loads firstAd.
    std::lock_guard lock(state_->mutex);
    state_->unit = firstAd;
  }
  sdk::AppLovin::SetSdkKey(sdkKey);
  sdk::AppLovin::SetVerboseLogging(true);
  sdk::AppLovin::InitializeSdk({});
}

void ApplovinAds::OnSdkInitialized(const std::shared_ptr<State>& state) {
  Debug::Log("MAX SDK Initialized");
  InitializeRewardedAds(state);
}

void ApplovinAds::InitializeRewardedAds(const std::shared_ptr<State>& state) {
  // The SDK reports every initialisation, also those of later wrappers, to every wrapper;
  // handlers subscribed again would raise each action once more per event.
  bool subscribed;
  {
    std::lock_guard lock(state->mutex);
    // Test and set happen under one lock, so of two simultaneous reports only one subscribes.
    subscribed = std::exchange(state->subscribed, true);
  }
  if (!subscribed) {
    for (const Handling& handling : kHandlings) {
      sdk::AppLovin::OnRewardedAdEvent(
          handling.event, [state](const sdk::RewardedAdEvent& event) { Handle(*state, event); });
    }
  }
  // Runs on each report, also when the handlers were subscribed before.
  LoadRewardedAd(*state);
}

void ApplovinAds::LoadRewardedAd(State& state) {
  const std::string unit = state.Unit();
  Debug::Log("Load Rewarded Ad ==>>>" + unit);
  sdk::AppLovin::LoadRewardedAd(unit);
}

// LoadFailed logs the error name, raises OnAdLoadFail and loads again; Hidden logs and loads again
// with no action; RevenuePaid only logs.
void ApplovinAds::Handle(State& state, const sdk::RewardedAdEvent& event) {
  for (const Handling& handling : kHandlings) {
    if (handling.event != event.kind) continue;
    Debug::Log(IsFailure(event.kind) ? handling.log + sdk::ErrorCodeName(event.errorCode)
                                     : std::string(handling.log));
    if (handling.action) {
      // The copied pointer keeps the record alive while its action runs, even if a request
      // replaces it meanwhile. As no lock is held, the action may itself make a request on this
      // wrapper.
      const Request record = state.Record();
      if (record && record->callBack) {
        if (const auto& action = (*record->callBack).*handling.action) action();
      }
    }
    // Loads the current unit, not the event's. Coming after the action, it picks up a unit that
    // the action has just requested.
    if (handling.reload) LoadRewardedAd(state);
    return;
  }
}

bool ApplovinAds::Take(const Request& playAdData) {
  FAIL_COND_V_MSG(!playAdData, false, "ApplovinAds: the request record is null");
  std::lock_guard lock(state_->mutex);
  state_->playAdData = playAdData;
  state_->unit = playAdData->placementId_rewardvideo_all;
  return true;
}

bool ApplovinAds::HasAdReady(const Request& playAdData) {
  // Even this query switches the current unit, and so what later reloads ask for.
  if (!Take(playAdData)) return false;
  const bool ready = sdk::AppLovin::IsRewardedAdReady(state_->Unit());
  Debug::Log(std::string("HaveAdReady ====>") + (ready ? "True" : "False"));
  return ready;
}

void ApplovinAds::LoadVideo(const Request& playAdData) {
  if (Take(playAdData)) LoadRewardedAd(*state_);
}

void ApplovinAds::PlayAdVideoData(const Request& playAdData) {
  if (!Take(playAdData)) return;
  // One copy serves the log, the test and the show, so all three concern the same unit.
  const std::string unit = state_->Unit();
  Debug::Log("Developer show video...." + unit);
  if (sdk::AppLovin::IsRewardedAdReady(unit)) sdk::AppLovin::ShowRewardedAd(unit, "", "");
}

void ApplovinAds::ShowAdVideoData(const Request& playAdData) {
  if (!Take(playAdData)) return;
  const std::string unit = state_->Unit();
  Debug::Log("ShowAdVideoData Rewarded Ad ==>>>" + unit);
  sdk::AppLovin::ShowRewardedAd(unit, "", "");
}

void ApplovinAds::CloseVideo(const std::string& adUnitIdentifier) {
  Debug::Log("applovinAds.CloseVideo  " + adUnitIdentifier + "      OnRewardedAdHiddenEvent");
  // The forwarded event comes back through the Hidden row, which reloads the current unit even
  // when another was named here. No lock may be held at this point, since the handler takes it.
  sdk::AppLovin::ForwardEvent(BaseEventProps("OnRewardedAdHiddenEvent", adUnitIdentifier));
}

std::string ApplovinAds::placementId_rewardvideo_all() const {
  return state_->Unit();
}

ApplovinAds::Request ApplovinAds::playAdData() const {
  return state_->Record();
}
