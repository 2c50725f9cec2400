#pragma once
// What the shaping rules ask of a single UTF-16 code unit, answered by one table lookup: its
// Unicode general-category group (from ICU), its joining group as a mapped letter, and the few
// characters that the rules name. A surrogate code unit is in no category group.

#include <array>
#include <cstdint>
#include <string_view>

namespace Zumrin {

class ShapingTraits {
 public:
  static constexpr uint16_t kPunctuation = 1 << 0;  // Pc, Pd, Ps, Pe, Pi, Pf, Po
  static constexpr uint16_t kNumber = 1 << 1;       // Nd, Nl, No
  static constexpr uint16_t kLowerCase = 1 << 2;    // Ll
  static constexpr uint16_t kUpperCase = 1 << 3;    // Lu
  static constexpr uint16_t kSymbol = 1 << 4;       // Sm, Sc, Sk, So
  // Joining groups of the mapped letters: the isolated hamza joins on neither side, the
  // right-joining isolated forms only to the letter before them.
  static constexpr uint16_t kHamza = 1 << 5;
  static constexpr uint16_t kRightJoining = 1 << 6;
  static constexpr uint16_t kSpace = 1 << 7;
  static constexpr uint16_t kCarriageReturn = 1 << 8;
  static constexpr uint16_t kAngleBracket = 1 << 9;  // "<" and ">"
  static constexpr uint16_t kCapitalA = 1 << 10;
  // Stands for the missing neighbour at either end of a line.
  static constexpr uint16_t kNoCodeUnit = 1 << 15;
  static constexpr uint16_t kCategoryGroups =
      kPunctuation | kNumber | kLowerCase | kUpperCase | kSymbol;

  // Built on first use; shaping loops fetch it once.
  static const ShapingTraits& Instance();

  uint16_t Of(char16_t c) const { return traits_[c]; }
  bool Has(char16_t c, uint16_t traits) const { return (traits_[c] & traits) != 0; }

  // Simple (one to one) lower-casing of a code unit.
  static char16_t ToLower(char16_t c);

 private:
  static uint16_t CategoryGroup(int8_t category);

  ShapingTraits();

  std::array<uint16_t, 0x10000> traits_;
};

// True when `text` holds a code unit from `first` to `last`. The loop has no branch and no early
// exit, so it is vectorised: a whole line is scanned faster than a search stops early.
inline bool HasCodeUnitIn(std::u16string_view text, char16_t first, char16_t last) {
  const auto span = static_cast<char16_t>(last - first);
  unsigned found = 0;  // a bool here keeps the loop from being vectorised
  for (const char16_t c : text)
    found |= static_cast<char16_t>(c - first) <= span;
  return found != 0;
}

}  // namespace Zumrin
