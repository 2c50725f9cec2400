#pragma once
// The layouts of the types one mapping call meets, from a cache per script domain that is dropped
// with the domain and rebuilt when the exporter or importer tables change.

#include <memory>
#include <unordered_map>

#include "platform/json/TypeLayout.h"

namespace script {
class DomainState;
}

namespace json {

class TypeLayouts {
 public:
  // For a call running in `state` (the calling thread's script domain).
  explicit TypeLayouts(script::DomainState& state);

  const TypeLayout& Of(MonoClass* klass);
  // Json.JsonData of the domain (null when the facade lacks it).
  MonoClass* TreeClass() const;

 private:
  script::DomainState& state_;
  std::shared_ptr<void> cache_;  // the domain's cache (opaque: see TypeLayouts.cpp)
  std::unordered_map<MonoClass*, std::shared_ptr<const TypeLayout>> seen_;
};

}  // namespace json
