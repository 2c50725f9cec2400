// The rewarded-advert wrapper against the ads SDK stand-in, whose events arrive on its own thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/AppLovin.h"
#include "services/ads/ApplovinAds.h"
#include "tests/services2/ObjectServicesFixture.h"

namespace {

using sdk::Answer;
using sdk::AppLovin;
using sdk::RewardedEvent;
using CallBack = ApplovinAds::CallBack;

constexpr std::pair<std::function<void()> CallBack::*, const char*> kActions[] = {
    {&CallBack::OnAdLoad, "OnAdLoad"},
    {&CallBack::OnAdLoadFail, "OnAdLoadFail"},
    {&CallBack::OnAdVideoStartEvent, "OnAdVideoStartEvent"},
    {&CallBack::OnAdVideoEndEvent, "OnAdVideoEndEvent"},
    {&CallBack::OnAdVideoPlayFail, "OnAdVideoPlayFail"},
    {&CallBack::OnAdClick, "OnAdClick"},
    {&CallBack::OnReward, "OnReward"},
    {&CallBack::OnAdVideoClosedEvent, "OnAdVideoClosedEvent"},
    {&CallBack::StartLoadingADSource, "StartLoadingADSource"},
    {&CallBack::FinishLoadingADSource, "FinishLoadingADSource"},
    {&CallBack::FailToLoadADSource, "FailToLoadADSource"},
    {&CallBack::StartBiddingADSource, "StartBiddingADSource"},
    {&CallBack::FinishBiddingADSource, "FinishBiddingADSource"},
    {&CallBack::FailBiddingADSource, "FailBiddingADSource"},
};

// The actions raised, by name, and whether any ran on the main thread.
class Raised {
 public:
  explicit Raised(std::thread::id mainThread) : mainThread_(mainThread) {}

  // The returned function keeps a pointer to this object, which must therefore outlive every
  // wrapper holding the function. It locks because actions run on the SDK's thread while the test
  // reads, and once a call has come on the main thread onMain_ stays true.
  std::function<void()> Recording(std::string name) {
    return [this, name] {
      std::lock_guard lock(mutex_);
      names_.push_back(name);
      onMain_ = onMain_ || std::this_thread::get_id() == mainThread_;
    };
  }
  std::shared_ptr<const CallBack> All() {
    auto callBack = std::make_shared<CallBack>();
    for (const auto& [action, name] : kActions)
      (*callBack).*action = Recording(name);
    return callBack;
  }
  std::vector<std::string> Names() const {
    std::lock_guard lock(mutex_);
    return names_;
  }
  // Also false when nothing was raised, so it proves something only beside a check of Names.
  bool AnyOnMainThread() const {
    std::lock_guard lock(mutex_);
    return onMain_;
  }

 private:
  const std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::vector<std::string> names_;
  bool onMain_ = false;
};

sdk::RewardedAdEvent Event(RewardedEvent kind, std::string unit = "", int errorCode = 0) {
  return {kind, std::move(unit), errorCode, "", 0};
}

class AdsTest : public services2test::ObjectServicesFixture {
 protected:
  // Changes a copy and writes it back whole, so the other scripted answers stay as they were and
  // nothing changes before SetScript.
  void SetLoad(Answer answer) {
    auto script = AppLovin::Script();
    script.load = answer;
    AppLovin::SetScript(script);
  }

  // A wrapper whose SDK has reported its initialisation and whose first load has been answered.
  std::unique_ptr<ApplovinAds> Started(const std::string& firstAd = "unit-first") {
    auto ads = std::make_unique<ApplovinAds>("sdk-key", firstAd, "user-1");
    // The SDK reports its initialisation on its own thread; without this wait the handlers might
    // not be subscribed when a test delivers its first event.
    AppLovin::Settle();
    return ads;
  }

  // A null callBack is allowed and stands for a request that wants no actions.
  static ApplovinAds::Request Record(std::string unit, std::shared_ptr<const CallBack> callBack) {
    return std::make_shared<ApplovinAds::PlayAdData>(
        ApplovinAds::PlayAdData{std::move(unit), std::move(callBack)});
  }

  static std::vector<std::string> Loads() { return AppLovin::Record().loads; }

  // Built from the base fixture's mainThread, which is already set at this point. As a fixture
  // member it outlives the wrappers local to a test body, whose callbacks point to it.
  Raised raised{mainThread};
};

TEST_F(AdsTest, TheConstructorStartsTheSdkAndTheFirstLoadWaitsForItsInitialisation) {
  SetLoad(Answer::Hold);
  auto script = AppLovin::Script();
  // Keeps the SDK from reporting the end of initialisation. The constructor has then only passed
  // on the key, the logging flag and one initialisation with an empty unit list; subscriptions and
  // the first load wait for that report.
  script.initializes = false;
  AppLovin::SetScript(script);
  ApplovinAds ads("sdk-key", "unit-first", "user-1");
  AppLovin::Settle();
  auto record = AppLovin::Record();
  EXPECT_EQ(record.sdkKeys, std::vector<std::string>{"sdk-key"});
  EXPECT_EQ(record.verboseLogging, std::vector<bool>{true});
  EXPECT_EQ(record.initializations, std::vector<std::vector<std::string>>{{}});
  EXPECT_TRUE(record.subscriptions.empty()) << "handlers before the end of initialisation";
  EXPECT_TRUE(record.loads.empty());
  EXPECT_EQ(ads.placementId_rewardvideo_all(), "unit-first");

  // A request made before initialisation completed sets the unit of the first load.
  ads.LoadVideo(Record("unit-early", nullptr));
  EXPECT_EQ(Loads(), std::vector<std::string>{"unit-early"})
      << "requests go to the SDK as they are";
}

TEST_F(AdsTest, OnceInitialisedItSubscribesEightHandlersInOrderAndLoadsTheCurrentUnit) {
  SetLoad(Answer::Hold);
  auto ads = Started();
  const std::vector<RewardedEvent> order = {
      RewardedEvent::Loaded,         RewardedEvent::LoadFailed, RewardedEvent::DisplayFailed,
      RewardedEvent::Displayed,      RewardedEvent::Clicked,    RewardedEvent::Hidden,
      RewardedEvent::ReceivedReward, RewardedEvent::RevenuePaid};
  EXPECT_EQ(AppLovin::Record().subscriptions, order);
  EXPECT_EQ(Loads(), std::vector<std::string>{"unit-first"});
  EXPECT_TRUE(log.Contains("MAX SDK Initialized"));
  EXPECT_TRUE(log.Contains("Load Rewarded Ad ==>>>unit-first"));
}

TEST_F(AdsTest, TheUserIdHasNoEffectOnAnyCallToTheSdk) {
  SetLoad(Answer::Hold);
  // An id that occurs in no other argument, so finding it in any recorded key, unit or load could
  // only mean that it was passed on.
  ApplovinAds ads("sdk-key", "unit-first", "user-7f3a");
  AppLovin::Settle();
  const auto record = AppLovin::Record();
  std::vector<std::string> given = record.sdkKeys;
  given.insert(given.end(), record.loads.begin(), record.loads.end());
  for (const auto& units : record.initializations)
    given.insert(given.end(), units.begin(), units.end());
  for (const std::string& text : given)
    EXPECT_EQ(text.find("user-7f3a"), std::string::npos) << text;
  EXPECT_EQ(record.loads, std::vector<std::string>{"unit-first"});
}

// Rows name a unit other than the stored one, which shows whose unit a reload uses. An empty
// raised list is a real expectation: every action is set, yet a failed display and a dismissal
// raise none. Code 204 is logged by name, while -77 has no name and is logged as a number.
TEST_F(AdsTest, EachEventLogsRaisesItsActionAndReloadsAsItsRowSays) {
  const struct {
    sdk::RewardedAdEvent event;
    const char* log;
    std::vector<std::string> raised;
    bool reloads;
  } rows[] = {
      {Event(RewardedEvent::Loaded, "other-unit"), "Rewarded ad loaded", {"OnAdLoad"}, false},
      {Event(RewardedEvent::LoadFailed, "other-unit", 204),
       "Rewarded ad failed to load with error code: NoFill",
       {"OnAdLoadFail"},
       true},
      {Event(RewardedEvent::DisplayFailed, "other-unit", -77),
       "Rewarded ad failed to display with error code: -77",
       {},
       true},
      {Event(RewardedEvent::Displayed), "Rewarded ad displayed", {"OnAdVideoStartEvent"}, false},
      {Event(RewardedEvent::Clicked), "Rewarded ad clicked", {"OnAdClick"}, false},
      {Event(RewardedEvent::Hidden), "Rewarded ad dismissed", {}, true},
      {{RewardedEvent::ReceivedReward, "", 0, "coins", 5},
       "Rewarded ad received reward",
       {"OnReward"},
       false},
      {Event(RewardedEvent::RevenuePaid), "Rewarded ad revenue paid", {}, false},
  };
  // With loads held, a reload is recorded but not answered. An answered one would add its own
  // event, upsetting the log count of 1 and the list of raised actions.
  SetLoad(Answer::Hold);
  auto ads = Started();
  ads->LoadVideo(Record("unit-current", raised.All()));
  for (const auto& row : rows) {
    // Loads and names accumulate over the rows, so each row is judged by what it adds to these
    // counts.
    const size_t loadsBefore = Loads().size();
    const size_t raisedBefore = raised.Names().size();
    log.Clear();
    AppLovin::Deliver(row.event);
    AppLovin::Settle();
    EXPECT_EQ(log.Count(row.log), 1u) << row.log;
    const auto names = raised.Names();
    EXPECT_EQ(std::vector<std::string>(names.begin() + raisedBefore, names.end()), row.raised)
        << row.log;
    const auto loads = Loads();
    ASSERT_EQ(loads.size(), loadsBefore + (row.reloads ? 1 : 0)) << row.log;
    if (row.reloads) {
      EXPECT_EQ(loads.back(), "unit-current") << "the stored unit, not the event's";
    }
  }
  EXPECT_FALSE(raised.AnyOnMainThread()) << "actions run on the SDK's thread";
}

// No request has been made, so there is no record to take actions from. The failed load and the
// dismissal each reload, which with the first load makes three; the reward and the loaded event
// add none.
TEST_F(AdsTest, EventsBeforeAnyRequestRecordRaiseNothingAndReloadTheFirstUnit) {
  SetLoad(Answer::Hold);
  auto ads = Started();
  for (RewardedEvent kind : {RewardedEvent::LoadFailed, RewardedEvent::Hidden,
                             RewardedEvent::ReceivedReward, RewardedEvent::Loaded}) {
    AppLovin::Deliver(Event(kind, "unit-first"));
  }
  AppLovin::Settle();
  EXPECT_EQ(Loads(), std::vector<std::string>(3, "unit-first"));
  EXPECT_TRUE(log.Contains("Rewarded ad received reward"));
  EXPECT_EQ(ads->playAdData(), nullptr);
}

TEST_F(AdsTest, RecordsWithoutCallBackOrActionsStillLogAndReload) {
  SetLoad(Answer::Hold);
  auto ads = Started();
  // A CallBack whose actions are all empty. Calling an empty std::function throws, so a handler
  // has to check the action as well as the callBack pointer, which the other record leaves null.
  auto empty = std::make_shared<CallBack>();
  for (auto record : {Record("unit-a", nullptr), Record("unit-a", empty)}) {
    ads->LoadVideo(record);
    // Counted after LoadVideo, which adds a load of its own, so the one extra load comes from the
    // failure.
    const size_t before = Loads().size();
    AppLovin::Deliver(Event(RewardedEvent::LoadFailed, "unit-a", 204));
    AppLovin::Settle();
    EXPECT_EQ(Loads().size(), before + 1);
  }
  EXPECT_EQ(log.Count("Rewarded ad failed to load with error code: NoFill"), 2u);
}

TEST_F(AdsTest, HasAdReadyAnswersTheSdkAndLogsIt) {
  SetLoad(Answer::Hold);
  auto ads = Started();
  EXPECT_FALSE(ads->HasAdReady(Record("unit-first", nullptr)));
  EXPECT_TRUE(log.Contains("HaveAdReady ====>False"));
  // Lets the held first load succeed, which turns the same question from False to True.
  AppLovin::ReleaseHeld();
  AppLovin::Settle();
  EXPECT_TRUE(ads->HasAdReady(Record("unit-first", nullptr)));
  EXPECT_TRUE(log.Contains("HaveAdReady ====>True"));
}

TEST_F(AdsTest, ARequestWithANewUnitSwitchesEveryLaterLoadShowAndReload) {
  auto ads = Started();
  // Asking about readiness is enough to switch the stored unit, before anything is loaded for it.
  ads->HasAdReady(Record("unit-b", nullptr));
  EXPECT_EQ(ads->placementId_rewardvideo_all(), "unit-b");
  ads->LoadVideo(Record("unit-b", nullptr));
  AppLovin::Settle();
  // Comes after unit-b has loaded, so the first show has an advert. Its dismissal then reloads
  // unit-b without an answer, which leaves the second show with none; that show fails and reloads
  // too. Loads are therefore unit-first, then unit-b three times.
  SetLoad(Answer::Hold);
  ads->PlayAdVideoData(Record("unit-b", nullptr));
  AppLovin::Settle();  // displayed, reward, revenue, hidden: the hidden event reloads (held)
  ads->ShowAdVideoData(Record("unit-b", nullptr));
  AppLovin::Settle();  // not ready: display failed, reload
  const auto record = AppLovin::Record();
  EXPECT_EQ(record.loads, (std::vector<std::string>{"unit-first", "unit-b", "unit-b", "unit-b"}));
  ASSERT_EQ(record.shows.size(), 2u);
  for (const auto& show : record.shows) {
    EXPECT_EQ(show.adUnitId, "unit-b");
    EXPECT_EQ(show.placement, "");
    EXPECT_EQ(show.customData, "");
  }
  EXPECT_TRUE(log.Contains("Developer show video....unit-b"));
  EXPECT_TRUE(log.Contains("ShowAdVideoData Rewarded Ad ==>>>unit-b"));
  EXPECT_TRUE(log.Contains("Rewarded ad failed to display with error code: FullscreenAdNotReady"));
}

// PlayAdVideoData checks readiness before it shows. ShowAdVideoData passes the request to the SDK
// regardless and learns of a missing advert from the display failure.
TEST_F(AdsTest, PlayWithNoAdvertReadyShowsRaisesAndLoadsNothing) {
  SetLoad(Answer::Hold);
  auto ads = Started();
  const size_t loads = Loads().size();
  ads->PlayAdVideoData(Record("unit-first", raised.All()));
  AppLovin::Settle();
  EXPECT_TRUE(AppLovin::Record().shows.empty());
  EXPECT_TRUE(raised.Names().empty());
  EXPECT_EQ(Loads().size(), loads);
}

TEST_F(AdsTest, ACallBackWithOnlyOnRewardGetsOneCallPerReward) {
  auto ads = Started();
  auto onlyReward = std::make_shared<CallBack>();
  onlyReward->OnReward = raised.Recording("OnReward");
  for (int show = 0; show < 3; ++show) {
    ads->PlayAdVideoData(Record("unit-first", onlyReward));
    // Waits for the whole show, including the reload after its dismissal, so that the next pass
    // finds an advert ready.
    AppLovin::Settle();
  }
  EXPECT_EQ(AppLovin::Record().shows.size(), 3u);
  EXPECT_EQ(raised.Names(), std::vector<std::string>(3, "OnReward"));
}

TEST_F(AdsTest, CloseVideoForwardsAHiddenEventThatReloadsTheStoredUnitInsideTheCall) {
  SetLoad(Answer::Hold);
  auto ads = Started();
  ads->LoadVideo(Record("unit-stored", raised.All()));
  const size_t loads = Loads().size();
  // No Settle follows: the checks below pass only because the handler runs within this call. The
  // forwarded event carries unit-u, yet the reload uses the stored unit.
  ads->CloseVideo("unit-u");
  EXPECT_EQ(AppLovin::Record().forwardedEvents,
            std::vector<std::string>{R"({"name":"OnRewardedAdHiddenEvent","adUnitId":"unit-u"})"});
  EXPECT_TRUE(log.Contains("applovinAds.CloseVideo  unit-u      OnRewardedAdHiddenEvent"));
  EXPECT_TRUE(log.Contains("Rewarded ad dismissed")) << "the hidden handler runs inside the call";
  ASSERT_EQ(Loads().size(), loads + 1);
  EXPECT_EQ(Loads().back(), "unit-stored");
  EXPECT_TRUE(raised.Names().empty());
}

// Each failure reloads and each reload fails, forming a chain of 10000. If a handler ran inside
// the previous one, the stack would deepen with every link; the spread of a local variable's
// address between calls shows that it does not.
TEST_F(AdsTest, TenThousandLoadFailuresInARowReloadWithoutGrowingTheStack) {
  constexpr int kFailures = 10000;
  SetLoad(Answer::Hold);
  auto ads = Started();
  std::mutex mutex;
  int failures = 0;
  // Starting at opposite extremes makes the first failure set both bounds.
  uintptr_t lowest = UINTPTR_MAX, highest = 0;
  auto callBack = std::make_shared<CallBack>();
  callBack->OnAdLoadFail = [&] {
    volatile char marker = 0;
    const auto at = reinterpret_cast<uintptr_t>(&marker);
    std::lock_guard lock(mutex);
    lowest = std::min(lowest, at);
    highest = std::max(highest, at);
    // The last failure switches the answer to Hold, so the reload after it stays unanswered and
    // the chain ends at exactly kFailures.
    if (++failures == kFailures) SetLoad(Answer::Hold);
  };
  auto script = AppLovin::Script();
  script.load = Answer::Fail;
  AppLovin::SetScript(script);
  ads->LoadVideo(Record("unit-failing", callBack));  // unit-first's first load is held
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  for (;;) {
    {
      // The inner block releases the lock before the sleep; holding it would block the callback
      // and stop the chain.
      std::lock_guard lock(mutex);
      if (failures >= kFailures) break;
    }
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << failures << " failures so far";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Lets the final reload be recorded before loads are counted. It comes before the lock because
  // the callback on the SDK's thread needs the same mutex.
  AppLovin::Settle();
  std::lock_guard lock(mutex);
  EXPECT_EQ(failures, kFailures);
  EXPECT_LT(highest - lowest, 1024u) << "the handler recursed into the next failure";
  EXPECT_EQ(log.Count("Rewarded ad failed to load with error code: NoFill"), size_t{kFailures});
  // One held load from Started, one from LoadVideo and 10000 reloads make 10002.
  EXPECT_EQ(Loads().size(), 2u + kFailures) << "one reload per failure";
}

TEST_F(AdsTest, ALaterWrapperLeavesEachWrapperRaisingOneActionPerEvent) {
  SetLoad(Answer::Hold);
  auto first = Started();
  auto second = Started();  // the SDK reports this initialisation to the first wrapper too
  // The first wrapper hears of initialisation twice but must subscribe once; a second round of
  // handlers would make 24 and raise its action twice per event.
  EXPECT_EQ(AppLovin::Record().subscriptions.size(), 16u) << "eight handlers per wrapper";
  auto firstCallBack = std::make_shared<CallBack>();
  firstCallBack->OnReward = raised.Recording("first");
  auto secondCallBack = std::make_shared<CallBack>();
  secondCallBack->OnReward = raised.Recording("second");
  first->LoadVideo(Record("unit-first", firstCallBack));
  second->LoadVideo(Record("unit-first", secondCallBack));
  AppLovin::Deliver(Event(RewardedEvent::ReceivedReward, "unit-first"));
  AppLovin::Settle();
  auto names = raised.Names();
  // Sorted because the test does not depend on which wrapper hears the event first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AdsTest, ANullRequestRecordIsRefusedAndChangesNothing) {
  SetLoad(Answer::Hold);
  auto ads = Started();
  ads->LoadVideo(Record("unit-kept", nullptr));
  EXPECT_FALSE(ads->HasAdReady(nullptr));
  // ShowAdVideoData normally reaches the SDK even with no advert ready, so an empty list of shows
  // means that the null record itself was refused.
  ads->ShowAdVideoData(nullptr);
  EXPECT_EQ(ads->placementId_rewardvideo_all(), "unit-kept");
  EXPECT_TRUE(AppLovin::Record().shows.empty());
}

TEST(AdsErrorCodes, KnownCodesByNameOthersByNumber) {
  EXPECT_EQ(sdk::ErrorCodeName(204), "NoFill");
  EXPECT_EQ(sdk::ErrorCodeName(-1009), "NoNetwork");
  // A code without a name comes back as its decimal digits, so the log still identifies it.
  EXPECT_EQ(sdk::ErrorCodeName(31337), "31337");
}

}  // namespace
