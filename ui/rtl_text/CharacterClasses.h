#pragma once
// Unicode general-category groups of single UTF-16 code units, taken from ICU once and kept in a
// table. A surrogate code unit belongs to none of the groups.

#include <array>
#include <cstdint>

namespace Zumrin {

class CharacterClasses {
 public:
  // Pc, Pd, Ps, Pe, Pi, Pf, Po.
  static bool IsPunctuation(char16_t c) { return Has(c, kPunctuation); }
  // Nd, Nl, No.
  static bool IsNumber(char16_t c) { return Has(c, kNumber); }
  // Ll.
  static bool IsLowerCase(char16_t c) { return Has(c, kLowerCase); }
  // Lu.
  static bool IsUpperCase(char16_t c) { return Has(c, kUpperCase); }
  // Sm, Sc, Sk, So.
  static bool IsSymbol(char16_t c) { return Has(c, kSymbol); }
  // In any of the five groups above.
  static bool IsClassified(char16_t c) { return Table().classes[c] != 0; }
  static bool IsCasedLetterOrNumber(char16_t c) {
    return Has(c, kLowerCase | kUpperCase | kNumber);
  }

  // Simple (one to one) lower-casing of a code unit.
  static char16_t ToLower(char16_t c);

 private:
  enum : uint8_t {
    kPunctuation = 1,
    kNumber = 2,
    kLowerCase = 4,
    kUpperCase = 8,
    kSymbol = 16,
  };

  static uint8_t GroupOf(int8_t category);

  struct ClassTable {
    ClassTable();
    std::array<uint8_t, 0x10000> classes;
  };

  static const ClassTable& Table() {
    static const ClassTable table;
    return table;
  }
  static bool Has(char16_t c, uint8_t mask) { return (Table().classes[c] & mask) != 0; }
};

}  // namespace Zumrin
