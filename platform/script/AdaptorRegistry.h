#pragma once
// A domain's cross-binding adaptors: for a facade or class-library type that script classes may
// derive from (class or interface), the native type that stands for such a script instance and how
// to create it.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/script/ScriptRef.h"

namespace script {

class ScriptType;

struct CrossBindingAdaptor {
  // Facade type name, "Engine.MonoBehaviour"; a generic class by its definition's name,
  // "GenericExample`1".
  std::string baseType;
  std::string adaptorType;  // the native stand-in, "ComponentAdapter.Adaptor"
  std::function<std::shared_ptr<void>(const ScriptRef& instance)> create;
  // Further types served by the same adaptor (the enumerator adaptor serves three interfaces).
  std::vector<std::string> alsoServes = {};
  // Which closed forms of a generic base it serves; every form when empty.
  std::function<bool(const ScriptType& closedBase)> accepts = {};
};

class AdaptorRegistry {
 public:
  // An adaptor for a type already served is refused (logged), unless both narrow the forms they
  // serve by `accepts`.
  bool Register(CrossBindingAdaptor adaptor);
  // The first adaptor, in registration order, that serves the nearest base type of `type` (then
  // its interfaces); null when none.
  const CrossBindingAdaptor* For(const ScriptType& type) const;
  // Creates the adaptor for `instance`'s type; null when no adaptor serves it.
  std::shared_ptr<void> CreateFor(const ScriptRef& instance) const;
  size_t Count() const;
  // The adaptor types in registration order.
  std::vector<std::string> AdaptorTypes() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<CrossBindingAdaptor>> adaptors_;
};

}  // namespace script
