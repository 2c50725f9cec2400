#pragma once
// Process-wide catalog of bound members: each member of the binding tables gets a slot, the index
// of its handler in every domain's redirection table.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/script/BindingTable.h"

namespace script {

class MethodCatalog {
 public:
  struct Resolved {
    uint32_t slot;
    std::string typeArgument;  // set for a closed generic form
  };

  // Assigns the member its slot; a member whose key is already bound keeps the first one's slot
  // and returns false.
  static bool Add(BoundMethod& method);
  static size_t Size();
  // Slot (and type argument) of a member key, open or closed generic form; whitespace is ignored.
  static std::optional<Resolved> Resolve(std::string_view key);
};

// The key without whitespace.
std::string NormalizeMethodKey(std::string_view key);

}  // namespace script
