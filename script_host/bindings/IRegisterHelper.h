#pragma once
// The shape every registration step of the script host shares: an interface with Register(domain),
// and a static entry HelperRegister(domain) that makes the helper's single instance on first use
// and registers with it. The instance is a part of the shell context and registers again on every
// new domain.

#include "platform/base/ShellContext.h"

namespace script {
class ScriptDomain;
}

namespace Vexa::Interface {

class IRegisterHelper {
 public:
  virtual ~IRegisterHelper() = default;
  virtual void Register(script::ScriptDomain& domain) = 0;
};

}  // namespace Vexa::Interface

namespace Vexa::Helper {

// Gives a helper class its Instance() and HelperRegister(domain).
template <class Helper>
class RegisterHelper {
 public:
  static Helper& Instance() { return base::ShellContext::Current().Get<Helper>(); }

  static void HelperRegister(script::ScriptDomain& domain) { Instance().Register(domain); }
};

}  // namespace Vexa::Helper
