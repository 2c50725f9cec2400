/*
 * Plays the part of an ads SDK inside the process: it records the calls it gets and answers them
 * as the current AppLovinScript says. A load or show is decided under the mutex, then Deliver
 * posts its events to the event thread, where Raise updates the ready and loading sets and calls
 * the subscribers. ForwardEvent is the exception and raises on the caller's thread. All state sits
 * in the current ShellContext, and handlers are called with the mutex released.
 */
#include "platform/sdk/AppLovin.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "platform/base/ShellContext.h"
#include "platform/device/Debug.h"
#include "platform/sdk/EventThread.h"

namespace sdk {
namespace {

// ForwardEvent finds the event kind by an exact match in this table; a name that is not listed
// only causes a warning.
constexpr std::pair<RewardedEvent, const char*> kEventNames[] = {
    {RewardedEvent::Loaded, "OnRewardedAdLoadedEvent"},
    {RewardedEvent::LoadFailed, "OnRewardedAdLoadFailedEvent"},
    {RewardedEvent::DisplayFailed, "OnRewardedAdFailedToDisplayEvent"},
    {RewardedEvent::Displayed, "OnRewardedAdDisplayedEvent"},
    {RewardedEvent::Clicked, "OnRewardedAdClickedEvent"},
    {RewardedEvent::Hidden, "OnRewardedAdHiddenEvent"},
    {RewardedEvent::ReceivedReward, "OnRewardedAdReceivedRewardEvent"},
    {RewardedEvent::RevenuePaid, "OnRewardedAdRevenuePaidEvent"},
};

// Members are destroyed in reverse order: the thread stops before the handlers it calls go.
struct AppLovinState {
  // Guards the members below except `thread`, which is used without holding it.
  std::mutex mutex;
  AppLovinScript script;
  AppLovinRecord record;
  std::vector<std::function<void()>> initializedHandlers;
  std::map<RewardedEvent, std::vector<RewardedHandler>> handlers;
  // Units with a loaded ad that has not been shown: Raise adds them, ShowRewardedAd takes them
  // out.
  std::set<std::string> readyUnits;
  std::set<std::string> loadingUnits;  // asked to load, not yet answered
  // Loads waiting for ReleaseHeld. Such a unit stays in loadingUnits as well, so asking again does
  // not add it twice.
  std::vector<std::string> heldLoads;
  EventThread thread;
};

AppLovinState& State() {
  return base::ShellContext::Current().Get<AppLovinState>();
}

void Raise(const RewardedAdEvent& event) {
  std::vector<RewardedHandler> handlers;
  {
    std::lock_guard lock(State().mutex);
    // Handlers are copied and called after the lock is gone, because they may call back into
    // AppLovin and the mutex is not recursive. A handler subscribed during the calls hears from
    // the next event on.
    handlers = State().handlers[event.kind];
    // The sets change before the handlers run: a Loaded handler already finds the unit ready, and
    // a LoadFailed handler can ask for a new load at once without it being dropped as a duplicate.
    if (event.kind == RewardedEvent::Loaded) State().readyUnits.insert(event.adUnitId);
    if (event.kind == RewardedEvent::Loaded || event.kind == RewardedEvent::LoadFailed)
      State().loadingUnits.erase(event.adUnitId);
  }
  for (const RewardedHandler& handler : handlers)
    handler(event);
}

void AnswerLoad(const std::string& unit, Answer mode, int error) {
  if (Succeeds(mode)) {
    AppLovin::Deliver({RewardedEvent::Loaded, unit, 0, "", 0}, WaitOf(mode));
  } else {
    AppLovin::Deliver({RewardedEvent::LoadFailed, unit, error, "", 0});
  }
}

}  // namespace

std::string ErrorCodeName(int code) {
  static constexpr std::pair<MaxErrorCode, const char*> kNames[] = {
      {MaxErrorCode::Unspecified, "Unspecified"},
      {MaxErrorCode::NoFill, "NoFill"},
      {MaxErrorCode::AdLoadFailed, "AdLoadFailed"},
      {MaxErrorCode::NetworkError, "NetworkError"},
      {MaxErrorCode::NetworkTimeout, "NetworkTimeout"},
      {MaxErrorCode::NoNetwork, "NoNetwork"},
      {MaxErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
      {MaxErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"}};
  for (const auto& [value, name] : kNames) {
    if (static_cast<int>(value) == code) return name;
  }
  // An unlisted code is returned as its digits, so a message still shows which one it was.
  return std::to_string(code);
}

void AppLovin::SetSdkKey(const std::string& key) {
  std::lock_guard lock(State().mutex);
  State().record.sdkKeys.push_back(key);
}

void AppLovin::SetVerboseLogging(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().record.verboseLogging.push_back(enabled);
}

void AppLovin::InitializeSdk(const std::vector<std::string>& adUnitIds) {
  bool initializes;
  {
    std::lock_guard lock(State().mutex);
    State().record.initializations.push_back(adUnitIds);
    initializes = State().script.initializes;
  }
  if (!initializes) return;
  State().thread.Post([] {
    std::vector<std::function<void()>> handlers;
    {
      std::lock_guard lock(State().mutex);
      // Read when the task runs, not when it is posted, so a handler registered shortly after
      // InitializeSdk is still called if it arrives before the task does. One registered later
      // waits for another initialization.
      handlers = State().initializedHandlers;
    }
    for (const auto& handler : handlers)
      handler();
  });
}

void AppLovin::OnSdkInitialized(std::function<void()> handler) {
  std::lock_guard lock(State().mutex);
  State().initializedHandlers.push_back(std::move(handler));
}

void AppLovin::OnRewardedAdEvent(RewardedEvent kind, RewardedHandler handler) {
  std::lock_guard lock(State().mutex);
  State().record.subscriptions.push_back(kind);
  State().handlers[kind].push_back(std::move(handler));
}

void AppLovin::LoadRewardedAd(const std::string& adUnitId) {
  AppLovinScript script;
  {
    std::lock_guard lock(State().mutex);
    State().record.loads.push_back(adUnitId);
    // The request is recorded first, but a unit that is still loading gets no second answer: two
    // calls in a row leave two entries in `loads` and lead to one event.
    if (!State().loadingUnits.insert(adUnitId).second) return;
    script = State().script;
    if (script.load == Answer::Hold) {
      State().heldLoads.push_back(adUnitId);
      return;
    }
  }
  // Outside the lock and with a copy of the script, so a later SetScript does not change the
  // answer to this load.
  AnswerLoad(adUnitId, script.load, script.loadError);
}

bool AppLovin::IsRewardedAdReady(const std::string& adUnitId) {
  std::lock_guard lock(State().mutex);
  State().record.readyTests.push_back(adUnitId);
  return State().readyUnits.count(adUnitId) > 0;
}

void AppLovin::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                              const std::string& customData) {
  AppLovinScript script;
  bool ready;
  {
    std::lock_guard lock(State().mutex);
    State().record.shows.push_back({adUnitId, placement, customData});
    script = State().script;
    // Showing uses up the loaded ad at the call itself, even if the script then makes the display
    // fail. A second show without a new load therefore ends in FullscreenAdNotReady.
    ready = State().readyUnits.erase(adUnitId) > 0;
  }
  if (!ready || !Succeeds(script.show)) {
    // A missing ad takes precedence over the script's own display error.
    const int error =
        ready ? script.displayError : static_cast<int>(MaxErrorCode::FullscreenAdNotReady);
    Deliver({RewardedEvent::DisplayFailed, adUnitId, error, "", 0});
    return;
  }
  // Posted in the order a completed view reports them, with Hidden last. Only ReceivedReward
  // carries a reward, 1 of "coins"; the others have an empty label and 0.
  for (RewardedEvent kind : {RewardedEvent::Displayed, RewardedEvent::ReceivedReward,
                             RewardedEvent::RevenuePaid, RewardedEvent::Hidden}) {
    Deliver({kind, adUnitId, 0, kind == RewardedEvent::ReceivedReward ? "coins" : "",
             kind == RewardedEvent::ReceivedReward ? 1 : 0},
            WaitOf(script.show));
  }
}

void AppLovin::ForwardEvent(const std::string& json) {
  {
    std::lock_guard lock(State().mutex);
    State().record.forwardedEvents.push_back(json);
  }
  // With exceptions turned off, malformed text gives a discarded value that is not an object and
  // ends at the warning below. The is_object test must stay first, since value() throws on
  // anything else; a missing key becomes null and fails the string test.
  const auto event = nlohmann::json::parse(json, nullptr, false);
  if (event.is_object() && event.value("name", nlohmann::json()).is_string() &&
      event.value("adUnitId", nlohmann::json()).is_string()) {
    const std::string name = event["name"];
    for (const auto& [kind, eventName] : kEventNames) {
      if (name == eventName) {
        // Runs the handlers before ForwardEvent returns and updates the sets too, so a forwarded
        // Loaded event makes its unit ready. Error and reward fields in the JSON are not read.
        Raise({kind, event["adUnitId"], 0, "", 0});
        return;
      }
    }
  }
  engine::Debug::LogWarning("ads SDK: unknown event forwarded");
}

AppLovinScript AppLovin::Script() {
  std::lock_guard lock(State().mutex);
  return State().script;
}

void AppLovin::SetScript(const AppLovinScript& script) {
  std::lock_guard lock(State().mutex);
  State().script = script;
}

AppLovinRecord AppLovin::Record() {
  std::lock_guard lock(State().mutex);
  return State().record;
}

void AppLovin::Deliver(RewardedAdEvent event, double seconds) {
  State().thread.Post([event = std::move(event)] { Raise(event); }, seconds);
}

void AppLovin::ReleaseHeld() {
  std::vector<std::string> held;
  {
    std::lock_guard lock(State().mutex);
    // Swapping empties the list under the lock, so the answers can be posted without it and each
    // held load is released once.
    held.swap(State().heldLoads);
  }
  for (const std::string& unit : held)
    AnswerLoad(unit, Answer::Succeed, 0);
}

void AppLovin::Settle() {
  // Called without the mutex, which the tasks on that thread need for themselves.
  State().thread.Settle();
}

}  // namespace sdk
