#include "platform/sdk/ScriptedAnswers.h"

#include <utility>

#include "platform/sdk/AppLovin.h"
#include "platform/sdk/AppleSignIn.h"
#include "platform/sdk/Firebase.h"
#include "platform/sdk/FirebaseMessaging.h"
#include "platform/sdk/Social.h"
#include "platform/sdk/Store.h"

namespace sdk {
namespace {

using Slot = void (*)(Answer);

// The stand-ins whose answers run on their own threads take their script as a whole.
template <auto Field>
void SetAdsAnswer(Answer answer) {
  // The script is read first and written back whole, so the answers other than Field keep their
  // values.
  AppLovinScript script = AppLovin::Script();
  script.*Field = answer;
  AppLovin::SetScript(script);
}

void SetPushAnswer(Answer answer) {
  FirebaseMessagingScript script = FirebaseMessaging::Script();
  script.tasks = answer;
  FirebaseMessaging::SetScript(script);
}

constexpr std::pair<std::string_view, Slot> kRequests[] = {
    {"store.core", [](Answer a) { Store::Script().core = a; }},
    {"store.initialize", [](Answer a) { Store::Script().initialize = a; }},
    {"store.purchase", [](Answer a) { Store::Script().purchase = a; }},
    {"social.initialize", [](Answer a) { Social::Script().initialize = a; }},
    {"social.login", [](Answer a) { Social::Script().login = a; }},
    {"social.share", [](Answer a) { Social::Script().share = a; }},
    {"firebase.check", [](Answer a) { Firebase::Script().check = a; }},
    {"apple.login", [](Answer a) { AppleSignIn::Script().login = a; }},
    {"ads.load", &SetAdsAnswer<&AppLovinScript::load>},
    {"ads.show", &SetAdsAnswer<&AppLovinScript::show>},
    {"push.task", &SetPushAnswer},
};

// Names must match exactly, case included; nullptr marks an unknown request, which
// ParseScriptedAnswer turns into none and Apply ignores.
Slot SlotOf(std::string_view request) {
  for (const auto& [name, slot] : kRequests) {
    if (name == request) return slot;
  }
  return nullptr;
}

}  // namespace

std::optional<ScriptedAnswer> ParseScriptedAnswer(std::string_view assignment) {
  // The first '=' splits the text: in "store.purchase=cancel" it is at 14, so the request is the
  // 14 characters before it and "cancel" goes to ParseAnswer.
  const size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  ScriptedAnswer scripted{std::string(assignment.substr(0, equals))};
  if (!SlotOf(scripted.request) || !ParseAnswer(assignment.substr(equals + 1), scripted.answer)) {
    return std::nullopt;
  }
  return scripted;
}

void Apply(const ScriptedAnswer& scripted) {
  if (Slot slot = SlotOf(scripted.request)) slot(scripted.answer);
}

std::string ScriptedRequestNames() {
  std::string names;
  for (const auto& [name, slot] : kRequests)
    names += (names.empty() ? "" : "|") + std::string(name);
  return names;
}

}  // namespace sdk
