#pragma once
// Registration classes that register nothing. The script host's start never makes them; only a
// registration that runs every IRegisterHelper it is given (the interpreter sample's) reaches them.

#include "script_host/bindings/IRegisterHelper.h"

namespace Qorvane::Helper {

class DelegateConvertorRegister : public Vexa::Interface::IRegisterHelper {
 public:
  void Register(script::ScriptDomain&) override {}
};

class FunctionDelegateRegister : public Vexa::Interface::IRegisterHelper {
 public:
  void Register(script::ScriptDomain&) override {}
};

class MethodDelegateRegister : public Vexa::Interface::IRegisterHelper {
 public:
  void Register(script::ScriptDomain&) override {}
};

}  // namespace Qorvane::Helper
