#pragma once
// The registration steps of the script host's set-up, in the order it runs them. Each registers a
// family of bindings on a new script domain.

#include "script_host/bindings/IRegisterHelper.h"

namespace Vexa::Helper {

// Cross-binding adaptors: script classes that derive from native classes. The adaptor classes come
// with the component adaptors of the framework; until they are part of the build this registers
// nothing.
class RegisterCrossBindingAdaptorHelper : public RegisterHelper<RegisterCrossBindingAdaptorHelper> {
 public:
  void Register(script::ScriptDomain& domain) override;
};

// Redirections of engine methods called from scripts. They come with the engine bindings for
// scripts; until then this registers nothing.
class RegisterCLRMethodRedirectionHelper
    : public RegisterHelper<RegisterCLRMethodRedirectionHelper> {
 public:
  void Register(script::ScriptDomain& domain) override;
};

// Function delegate shapes (callbacks with a result). The list comes with the delegate tables;
// until then this registers nothing.
class RegisterFunctionDelegateHelper : public RegisterHelper<RegisterFunctionDelegateHelper> {
 public:
  void Register(script::ScriptDomain& domain) override;
};

// Method delegate shapes (callbacks without a result); registers nothing until the delegate tables
// are part of the build.
class RegisterMethodDelegateHelper : public RegisterHelper<RegisterMethodDelegateHelper> {
 public:
  void Register(script::ScriptDomain& domain) override;
};

// Delegate converters per named callback type; registers nothing until the converter tables are
// part of the build.
class RegisterDelegateConvertorHelper : public RegisterHelper<RegisterDelegateConvertorHelper> {
 public:
  void Register(script::ScriptDomain& domain) override;
};

// Exporters and importers of the JSON mapper; registers nothing until the mapper's script tables
// are part of the build.
class RegisterJsonMapperHelper : public RegisterHelper<RegisterJsonMapperHelper> {
 public:
  void Register(script::ScriptDomain& domain) override;
};

}  // namespace Vexa::Helper
