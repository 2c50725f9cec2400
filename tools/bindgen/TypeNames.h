#pragma once
// Spellings of types: the table's words, C# names, and Mono's signature descriptions used in
// internal-call names ("single", "System.Action`1<int>", "System.Func`2<string, bool>").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bindgen/BindingModel.h"

namespace bindgen {

// The table word's kind and C# spelling; a callback for any other (well-formed) type name.
std::optional<TypeRef> ParseTypeWord(std::string_view word);
std::string MonoSignatureName(std::string_view csharpType);
std::string WithoutSpaces(std::string_view text);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace bindgen
