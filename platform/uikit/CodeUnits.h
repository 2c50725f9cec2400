#pragma once
// UTF-16 code units as the text generator reads them.

#include <cstddef>
#include <string_view>

namespace uikit {

inline bool IsHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

// The code point whose glyph the code unit at i carries: a surrogate pair's on its high unit;
// none (0) for controls, lone surrogates and the low unit of a pair.
inline char32_t GlyphCodePoint(std::u16string_view text, size_t i) {
  const char16_t u = text[i];
  if (u < 0x20 || u == 0x7F || IsLowSurrogate(u)) return 0;
  if (!IsHighSurrogate(u)) return u;
  if (i + 1 >= text.size() || !IsLowSurrogate(text[i + 1])) return 0;
  return 0x10000 + ((char32_t{u} - 0xD800) << 10) + (text[i + 1] - 0xDC00);
}

}  // namespace uikit
