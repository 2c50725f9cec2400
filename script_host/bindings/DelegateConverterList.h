#pragma once
// The named callback types that script callbacks may be handed to, in registration order, each with
// the plain shape its converter wraps (40 rows; the engine's argument-less event callback twice).

#include <string>
#include <vector>

#include "platform/script/DelegateRegistry.h"
#include "platform/script/DelegateShape.h"

namespace Vexa::Helper {

struct ConverterRow {
  std::string callbackType;
  script::DelegateShape wrapped;
};

const std::vector<ConverterRow>& DelegateConverterRows();

// A converter for `wrapped`: the converted callback calls the script callback on whatever thread
// invokes it; one of another shape converts, but each invocation then fails with an invalid-cast
// error (an absent one with a null-reference error), logged and never thrown into native code.
script::DelegateConverter MakeDelegateConverter(script::DelegateShape wrapped);

}  // namespace Vexa::Helper
