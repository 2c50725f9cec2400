#pragma once
// A domain's cross-binding adaptors: for a facade type that script classes may derive from (class
// or interface), the native type that stands for such a script instance and how to create it.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/script/ScriptRef.h"

namespace script {

class ScriptType;

struct CrossBindingAdaptor {
  std::string baseType;     // facade type name, "Engine.MonoBehaviour"
  std::string adaptorType;  // the native stand-in, "ComponentAdapter.Adaptor"
  std::function<std::shared_ptr<void>(const ScriptRef& instance)> create;
};

class AdaptorRegistry {
 public:
  // A second adaptor for the same base type is refused (logged).
  bool Register(CrossBindingAdaptor adaptor);
  // The adaptor of the nearest base type (or implemented interface) of `type`; null when none.
  const CrossBindingAdaptor* For(const ScriptType& type) const;
  // Creates the adaptor for `instance`'s type; null when no adaptor serves it.
  std::shared_ptr<void> CreateFor(const ScriptRef& instance) const;
  size_t Count() const;

 private:
  const CrossBindingAdaptor* ForName(const std::string& typeName) const;

  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<CrossBindingAdaptor>> adaptors_;
};

}  // namespace script
