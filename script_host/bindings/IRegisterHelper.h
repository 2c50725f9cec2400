#pragma once
// The shape every registration step of the script host shares: an interface with Register(domain),
// and a static entry HelperRegister(domain) that makes the helper's single instance on first use
// and registers with it. The instance lives for the app and registers again on every new domain.

#include <memory>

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

// Gives a helper class its static Instance and HelperRegister(domain).
template <class Helper>
class RegisterHelper {
 public:
  static inline std::unique_ptr<Helper> Instance;

  static void HelperRegister(script::ScriptDomain& domain) {
    if (!Instance) Instance = std::make_unique<Helper>();
    Instance->Register(domain);
  }
};

}  // namespace Vexa::Helper
