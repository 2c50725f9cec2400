#pragma once
// The registration steps of the script host's set-up, in the order it runs them. Each registers a
// family of bindings on a new script domain.

#include <string>
#include <utility>
#include <vector>

#include "platform/json/JsonTables.h"
#include "platform/script/DelegateRegistry.h"
#include "platform/script/RedirectionTable.h"
#include "script_host/bindings/DelayedCalls.h"
#include "script_host/bindings/EngineMethodRedirections.h"
#include "script_host/bindings/IRegisterHelper.h"

namespace Vexa::Helper {

// Cross-binding adaptors: script classes that derive from native classes and interfaces (the
// interpreter's enumerator, exception and state machine adaptors, the component adaptors, the
// samples').
class RegisterCrossBindingAdaptorHelper : public RegisterHelper<RegisterCrossBindingAdaptorHelper>,
                                          public Vexa::Interface::IRegisterHelper {
 public:
  void Register(script::ScriptDomain& domain) override;
};

// Redirections of engine methods called from scripts, registered on every new domain before the
// generated bindings, so that they win for the same member: the engine-method table, and the
// nullable types' default instances (no value).
class RegisterCLRMethodRedirectionHelper
    : public RegisterHelper<RegisterCLRMethodRedirectionHelper>,
      public Vexa::Interface::IRegisterHelper {
  DelayedCalls delayedCalls_;  // made before the rows that use it

 public:
  RegisterCLRMethodRedirectionHelper();
  void Register(script::ScriptDomain& domain) override;

  // The registries of the delayed-call rows, shared by every domain.
  DelayedCalls& delayedCalls() { return delayedCalls_; }

  // Member key ("Engine.Debug::Log(object)") and its handler, in registration order.
  RedirectionRows redirections;
};

// Function delegate shapes (callbacks with a result): FunctionDelegateShapes(), in order.
class RegisterFunctionDelegateHelper : public RegisterHelper<RegisterFunctionDelegateHelper>,
                                       public Vexa::Interface::IRegisterHelper {
 public:
  void Register(script::ScriptDomain& domain) override;
};

// Method delegate shapes (callbacks without a result): MethodDelegateShapes(), in order.
class RegisterMethodDelegateHelper : public RegisterHelper<RegisterMethodDelegateHelper>,
                                     public Vexa::Interface::IRegisterHelper {
 public:
  void Register(script::ScriptDomain& domain) override;
};

// Delegate converters per named callback type: DelegateConverterRows(), in order; the converter
// functions are made once and registered again on every domain. Unlike the other steps it is no
// IRegisterHelper: it shares only the entry.
class RegisterDelegateConvertorHelper : public RegisterHelper<RegisterDelegateConvertorHelper> {
 public:
  void Register(script::ScriptDomain& domain);

 private:
  std::vector<script::DelegateConverter> converters_;
};

// Exporters and importers of the JSON mapper's process-wide tables (the domain is not used): 31
// registrations, 15 exporters and 16 importers, replacing those of an earlier start.
class RegisterJsonMapperHelper : public RegisterHelper<RegisterJsonMapperHelper>,
                                 public Vexa::Interface::IRegisterHelper {
 public:
  void Register(script::ScriptDomain& domain) override;

 private:
  std::vector<json::Importer> bindableImporters_;
};

}  // namespace Vexa::Helper
