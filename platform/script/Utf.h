#pragma once
// UTF-8 <-> UTF-16 conversion for text crossing between the engine log (UTF-8) and scripts (UTF-16).
// Invalid sequences become U+FFFD; nothing throws.

#include <string>
#include <string_view>

namespace script {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace script
