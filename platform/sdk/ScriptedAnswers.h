#pragma once
// The stand-ins' answers set by name, as gameshell's command line gives them: "SDK.REQUEST=ANSWER"
// with ANSWER one of succeed, fail, cancel, hold ("store.purchase=cancel", "social.login=fail").
// Requests: store.core, store.initialize, store.purchase, social.initialize, social.login,
// social.share, firebase.check, apple.login.

#include <string>
#include <string_view>

namespace sdk {

// False, with nothing changed, for an unknown request or answer.
bool SetScriptedAnswer(std::string_view assignment);
std::string ScriptedAnswerNames();

}  // namespace sdk
