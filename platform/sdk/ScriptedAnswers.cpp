#include "platform/sdk/ScriptedAnswers.h"

#include <utility>

#include "platform/sdk/AppleSignIn.h"
#include "platform/sdk/Firebase.h"
#include "platform/sdk/Social.h"
#include "platform/sdk/Store.h"

namespace sdk {
namespace {

using Slot = Answer& (*)();

constexpr std::pair<std::string_view, Slot> kRequests[] = {
    {"store.core", []() -> Answer& { return Store::Script().core; }},
    {"store.initialize", []() -> Answer& { return Store::Script().initialize; }},
    {"store.purchase", []() -> Answer& { return Store::Script().purchase; }},
    {"social.initialize", []() -> Answer& { return Social::Script().initialize; }},
    {"social.login", []() -> Answer& { return Social::Script().login; }},
    {"social.share", []() -> Answer& { return Social::Script().share; }},
    {"firebase.check", []() -> Answer& { return Firebase::Script().check; }},
    {"apple.login", []() -> Answer& { return AppleSignIn::Script().login; }},
};

Slot SlotOf(std::string_view request) {
  for (const auto& [name, slot] : kRequests) {
    if (name == request) return slot;
  }
  return nullptr;
}

}  // namespace

std::optional<ScriptedAnswer> ParseScriptedAnswer(std::string_view assignment) {
  const size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  ScriptedAnswer scripted{std::string(assignment.substr(0, equals))};
  if (!SlotOf(scripted.request) || !ParseAnswer(assignment.substr(equals + 1), scripted.answer)) {
    return std::nullopt;
  }
  return scripted;
}

void Apply(const ScriptedAnswer& scripted) {
  if (Slot slot = SlotOf(scripted.request)) slot() = scripted.answer;
}

std::string ScriptedRequestNames() {
  std::string names;
  for (const auto& [name, slot] : kRequests)
    names += (names.empty() ? "" : "|") + std::string(name);
  return names;
}

}  // namespace sdk
