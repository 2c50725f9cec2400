/*
 * Keeps a mutex-guarded map from type name to factory, and runs a factory only after the lock is
 * released.
 */
#include "platform/script/ValueTypeFactories.h"

namespace script {

void ValueTypeFactories::Register(std::string typeName, ValueFactory factory) {
  std::lock_guard lock(mutex_);
  factories_[std::move(typeName)] = std::move(factory);
}

bool ValueTypeFactories::Has(std::string_view typeName) const {
  std::lock_guard lock(mutex_);
  return factories_.find(typeName) != factories_.end();
}

std::optional<ScriptValue> ValueTypeFactories::Make(std::string_view typeName) const {
  ValueFactory factory;
  {
    std::lock_guard lock(mutex_);
    auto it = factories_.find(typeName);
    if (it == factories_.end() || !it->second) return std::nullopt;
    // Copied so that it can run unlocked: the factory may then use this object without deadlock,
    // and a concurrent Register cannot destroy it during the call.
    factory = it->second;
  }
  return factory();
}

}  // namespace script
