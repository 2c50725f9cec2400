/*
 * Keeps one adaptor per base type name and finds the one that serves a script type. Register adds
 * under mutex_; For gathers the type's ancestors, looks each up through ForName, and CreateFor
 * calls the adaptor found.
 */
#include "platform/script/AdaptorRegistry.h"

#include "platform/device/Debug.h"
#include "platform/script/ScriptType.h"

namespace script {

bool AdaptorRegistry::Register(CrossBindingAdaptor adaptor) {
  std::lock_guard lock(mutex_);
  for (const auto& known : adaptors_) {
    if (known->baseType == adaptor.baseType) {
      engine::Debug::LogError("cross-binding adaptor for " + adaptor.baseType +
                              " is already registered; " + adaptor.adaptorType + " is refused");
      return false;
    }
  }
  // Held by pointer, so that adaptors handed out by For stay in place when the vector grows.
  adaptors_.push_back(std::make_unique<CrossBindingAdaptor>(std::move(adaptor)));
  return true;
}

// The caller must hold mutex_; it is not recursive, so locking again here would deadlock.
const CrossBindingAdaptor* AdaptorRegistry::ForName(const std::string& typeName) const {
  for (const auto& adaptor : adaptors_) {
    if (adaptor->baseType == typeName) return adaptor.get();
  }
  return nullptr;
}

const CrossBindingAdaptor* AdaptorRegistry::For(const ScriptType& type) const {
  std::vector<std::string> bases;
  // Nearest base first, interfaces after all bases; the type's own name is not looked up.
  for (ScriptType k = type.BaseType(); k; k = k.BaseType())
    bases.push_back(k.FullName());
  for (const ScriptType& iface : type.Interfaces())
    bases.push_back(iface.FullName());
  std::lock_guard lock(mutex_);
  for (const std::string& base : bases) {
    if (const CrossBindingAdaptor* adaptor = ForName(base)) return adaptor;
  }
  return nullptr;
}

std::shared_ptr<void> AdaptorRegistry::CreateFor(const ScriptRef& instance) const {
  const CrossBindingAdaptor* adaptor = For(instance.Type());
  // For has released the lock by now, so create may itself use the registry.
  return adaptor && adaptor->create ? adaptor->create(instance) : nullptr;
}

size_t AdaptorRegistry::Count() const {
  std::lock_guard lock(mutex_);
  return adaptors_.size();
}

}  // namespace script
