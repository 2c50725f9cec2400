#pragma once
// ApplovinAds: the rewarded-video wrapper that the scripts create. It starts the ads SDK with the
// scripts' key, keeps a rewarded advert loaded for the current unit, shows one on request and
// raises the actions of the latest request record's CallBack on the SDK's events.
//
// Requests come from the main thread; the SDK delivers its events on its own thread, where each
// handler logs, raises the action and asks for a reload, with no hop to the main thread. The unit
// and the latest record are replaced and read whole, under a lock. The handlers hold the
// wrapper's state, so events that arrive after the wrapper is gone still find it. A wrapper
// subscribes its handlers once, whatever number of initialisations the SDK reports to it.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sdk/AppLovin.h"

class ApplovinAds {
 public:
  // Each action may be empty. Read on the SDK's thread: replace a record rather than change it.
  struct CallBack {
    std::function<void()> OnAdLoad;
    std::function<void()> OnAdLoadFail;
    std::function<void()> OnAdVideoStartEvent;
    std::function<void()> OnAdVideoEndEvent;
    std::function<void()> OnAdVideoPlayFail;
    std::function<void()> OnAdClick;
    std::function<void()> OnReward;
    std::function<void()> OnAdVideoClosedEvent;
    std::function<void()> StartLoadingADSource;
    std::function<void()> FinishLoadingADSource;
    std::function<void()> FailToLoadADSource;
    std::function<void()> StartBiddingADSource;
    std::function<void()> FinishBiddingADSource;
    std::function<void()> FailBiddingADSource;
  };

  struct PlayAdData {
    std::string placementId_rewardvideo_all;
    std::shared_ptr<const CallBack> callBack;
  };
  using Request = std::shared_ptr<const PlayAdData>;

  // The user id is not used.
  ApplovinAds(const std::string& sdkKey, const std::string& firstAd, const std::string& userId);

  // Each request makes `playAdData` the latest record and its unit the current one; a null
  // record is refused (logged) and changes nothing.
  bool HasAdReady(const Request& playAdData);
  void LoadVideo(const Request& playAdData);
  // Shows the advert when one is ready; otherwise does nothing.
  void PlayAdVideoData(const Request& playAdData);
  // Shows without a readiness test.
  void ShowAdVideoData(const Request& playAdData);
  // Hands the SDK a hidden event for the unit; its handler runs inside this call.
  void CloseVideo(const std::string& adUnitIdentifier);

  std::string placementId_rewardvideo_all() const;
  Request playAdData() const;

 private:
  struct State;

  static void OnSdkInitialized(const std::shared_ptr<State>& state);
  static void InitializeRewardedAds(const std::shared_ptr<State>& state);
  static void LoadRewardedAd(State& state);
  static void Handle(State& state, const sdk::RewardedAdEvent& event);
  // Stores the record and its unit; false for a null record.
  bool Take(const Request& playAdData);

  std::shared_ptr<State> state_;
};
