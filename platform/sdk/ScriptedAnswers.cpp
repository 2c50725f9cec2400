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
    {"store.core", [] () -> Answer& { return Store::Script().core; }},
    {"store.initialize", [] () -> Answer& { return Store::Script().initialize; }},
    {"store.purchase", [] () -> Answer& { return Store::Script().purchase; }},
    {"social.initialize", [] () -> Answer& { return Social::Script().initialize; }},
    {"social.login", [] () -> Answer& { return Social::Script().login; }},
    {"social.share", [] () -> Answer& { return Social::Script().share; }},
    {"firebase.check", [] () -> Answer& { return Firebase::Script().check; }},
    {"apple.login", [] () -> Answer& { return AppleSignIn::Script().login; }},
};

}  // namespace

bool SetScriptedAnswer(std::string_view assignment) {
  const size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) return false;
  Answer answer;
  if (!ParseAnswer(assignment.substr(equals + 1), answer)) return false;
  for (const auto& [name, slot] : kRequests) {
    if (name == assignment.substr(0, equals)) {
      slot() = answer;
      return true;
    }
  }
  return false;
}

std::string ScriptedAnswerNames() {
  std::string names;
  for (const auto& [name, slot] : kRequests) names += (names.empty() ? "" : "|") + std::string(name);
  return names;
}

}  // namespace sdk
