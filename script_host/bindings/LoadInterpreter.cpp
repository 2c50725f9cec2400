#include "script_host/bindings/LoadInterpreter.h"

#include <memory>
#include <vector>

#include "platform/script/BindingTable.h"
#include "script_host/bindings/RegistrationHelpers.h"

void LoadInterpreter::InitializeInterpreter(script::ScriptDomain& domain) {
  using namespace Vexa::Helper;
  // C++ has no list of a program's types: the helpers that implement the interface, by name.
  std::vector<std::unique_ptr<Vexa::Interface::IRegisterHelper>> helpers;
  helpers.push_back(std::make_unique<RegisterCrossBindingAdaptorHelper>());
  helpers.push_back(std::make_unique<RegisterCLRMethodRedirectionHelper>());
  helpers.push_back(std::make_unique<RegisterFunctionDelegateHelper>());
  helpers.push_back(std::make_unique<RegisterMethodDelegateHelper>());
  helpers.push_back(std::make_unique<RegisterJsonMapperHelper>());
  for (const auto& helper : helpers)
    helper->Register(domain);
  script::BindingTables::Run("ScriptBindings", domain);
}
