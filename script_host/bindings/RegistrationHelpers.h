#pragma once
// The registration steps of the script host's set-up, in the order it runs them. Each registers a
// family of bindings on a new script domain.

#include <string>
#include <utility>
#include <vector>

#include "platform/script/RedirectionTable.h"
#include "script_host/bindings/IRegisterHelper.h"

namespace Vexa::Helper {

// Cross-binding adaptors: script classes that derive from native classes. The adaptor classes come
// with the component adaptors of the framework; until they are part of the build this registers
// nothing.
class RegisterCrossBindingAdaptorHelper : public RegisterHelper<RegisterCrossBindingAdaptorHelper>,
                                          public Vexa::Interface::IRegisterHelper {
 public:
  void Register(script::ScriptDomain& domain) override;
};

// Redirections of engine methods called from scripts, registered on every new domain before the
// generated bindings, so that they win for the same member. The engine-method redirections join
// `redirections` when they are built; until then it is empty.
class RegisterCLRMethodRedirectionHelper
    : public RegisterHelper<RegisterCLRMethodRedirectionHelper>,
      public Vexa::Interface::IRegisterHelper {
 public:
  void Register(script::ScriptDomain& domain) override;

  // Member key ("Engine.Debug::Log(object)") and its handler, in registration order.
  std::vector<std::pair<std::string, script::Redirection>> redirections;
};

// Function delegate shapes (callbacks with a result). The list comes with the delegate tables;
// until then this registers nothing.
class RegisterFunctionDelegateHelper : public RegisterHelper<RegisterFunctionDelegateHelper>,
                                       public Vexa::Interface::IRegisterHelper {
 public:
  void Register(script::ScriptDomain& domain) override;
};

// Method delegate shapes (callbacks without a result); registers nothing until the delegate tables
// are part of the build.
class RegisterMethodDelegateHelper : public RegisterHelper<RegisterMethodDelegateHelper>,
                                     public Vexa::Interface::IRegisterHelper {
 public:
  void Register(script::ScriptDomain& domain) override;
};

// Delegate converters per named callback type; registers nothing until the converter tables are
// part of the build. Unlike the other steps it is no IRegisterHelper: it shares only the entry.
class RegisterDelegateConvertorHelper : public RegisterHelper<RegisterDelegateConvertorHelper> {
 public:
  void Register(script::ScriptDomain& domain);
};

// Exporters and importers of the JSON mapper; registers nothing until the mapper's script tables
// are part of the build.
class RegisterJsonMapperHelper : public RegisterHelper<RegisterJsonMapperHelper>,
                                 public Vexa::Interface::IRegisterHelper {
 public:
  void Register(script::ScriptDomain& domain) override;
};

}  // namespace Vexa::Helper
