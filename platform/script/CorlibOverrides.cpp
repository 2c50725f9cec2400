#include "platform/script/CorlibOverrides.h"

#include <cstdint>
#include <string>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/exception.h>
#include <mono/metadata/loader.h>

#include "platform/script/DomainState.h"

namespace script {
namespace {

void RaiseCannotUnload(const std::string& message) {
  mono_runtime_set_pending_exception(
      mono_exception_from_name_msg(mono_get_corlib(), "System", "CannotUnloadAppDomainException",
                                   message.c_str()),
      false);
}

// AppDomain.Unload. The host's domains (the root and every script domain) are unloaded by the
// host only: a script unloading its own domain crashed the process, or from a script thread left
// the host with a dead domain. Domains a script made itself unload as Mono's own call does.
void InternalUnload(int32_t domainId) {
  MonoDomain* domain = mono_domain_get_by_id(domainId);
  if (!domain) {
    RaiseCannotUnload("no application domain has the id " + std::to_string(domainId));
    return;
  }
  if (domain == mono_get_root_domain()) {
    RaiseCannotUnload("the root domain belongs to the host and cannot be unloaded");
    return;
  }
  if (const DomainState* state = DomainState::Of(domain)) {
    RaiseCannotUnload("script domain #" + std::to_string(state->serial) +
                      " belongs to the host; scripts cannot unload it");
    return;
  }
  MonoObject* exception = nullptr;
  mono_domain_try_unload(domain, &exception);
  if (exception) {
    mono_runtime_set_pending_exception(reinterpret_cast<MonoException*>(exception), false);
  }
}

}  // namespace

void InstallCorlibOverrides() {
  mono_add_internal_call("System.AppDomain::InternalUnload",
                         reinterpret_cast<const void*>(&InternalUnload));
}

}  // namespace script
