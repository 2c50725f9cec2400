#pragma once
// A domain's default-instance factories for value types, by Mono's type name
// ("System.Nullable<System.Boolean>"). A later registration replaces an earlier one.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/script/ScriptValue.h"

namespace script {

using ValueFactory = std::function<ScriptValue()>;

class ValueTypeFactories {
 public:
  void Register(std::string typeName, ValueFactory factory);
  bool Has(std::string_view typeName) const;
  // The factory's value, or nothing when no factory is registered for the type.
  std::optional<ScriptValue> Make(std::string_view typeName) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, ValueFactory, std::less<>> factories_;
};

}  // namespace script
