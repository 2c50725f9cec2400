#pragma once
// UTF-8 <-> UTF-16 conversion. Invalid input never fails: bad sequences and lone surrogates become
// U+FFFD.

#include <string>
#include <string_view>

namespace engine {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// `bytes` as UTF-8 text: each byte that does not begin a valid sequence becomes U+FFFD.
std::string ToValidUtf8(std::string_view bytes);

}  // namespace engine
