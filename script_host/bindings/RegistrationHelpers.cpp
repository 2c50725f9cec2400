/*
 * Feeds a new script domain its bindings: the redirection step copies its stored pairs into the
 * domain's redirection table, and the other five steps leave the domain as it is.
 */
#include "script_host/bindings/RegistrationHelpers.h"

#include "platform/script/ScriptDomain.h"

namespace Vexa::Helper {

void RegisterCrossBindingAdaptorHelper::Register(script::ScriptDomain&) {}
void RegisterCLRMethodRedirectionHelper::Register(script::ScriptDomain& domain) {
  // An empty list leaves the table untouched.
  for (const auto& [method, handler] : redirections)
    domain.Redirections().Register(method, handler);
}
void RegisterFunctionDelegateHelper::Register(script::ScriptDomain&) {}
void RegisterMethodDelegateHelper::Register(script::ScriptDomain&) {}
void RegisterDelegateConvertorHelper::Register(script::ScriptDomain&) {}
void RegisterJsonMapperHelper::Register(script::ScriptDomain&) {}

}  // namespace Vexa::Helper
