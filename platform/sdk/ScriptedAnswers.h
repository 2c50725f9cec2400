#pragma once
// The stand-ins' answers set by name, as gameshell's command line gives them: "REQUEST=ANSWER" with
// ANSWER one of succeed, fail, cancel, hold, delay ("store.purchase=cancel", "social.login=fail").
// Requests: store.core, store.initialize, store.purchase, social.initialize, social.login,
// social.share, firebase.check, apple.login, ads.load, ads.show, push.task (every task of the push
// SDK).

#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/Delivery.h"

namespace sdk {

struct ScriptedAnswer {
  std::string request;
  Answer answer = Answer::Succeed;
};

// None for an unknown request or answer.
std::optional<ScriptedAnswer> ParseScriptedAnswer(std::string_view assignment);
// Sets the answer in the stand-ins of the current shell context.
void Apply(const ScriptedAnswer& scripted);
// "store.core|store.initialize|...".
std::string ScriptedRequestNames();

}  // namespace sdk
