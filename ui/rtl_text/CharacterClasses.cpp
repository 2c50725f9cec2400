/*
 * Folds ICU general categories into one-bit groups and stores one byte per UTF-16 code unit, so a
 * class test is an index and a mask. ToLower goes to ICU on each call instead.
 */
#include "ui/rtl_text/CharacterClasses.h"

#include <unicode/uchar.h>

namespace Zumrin {

uint8_t CharacterClasses::GroupOf(int8_t category) {
  switch (category) {
    case U_CONNECTOR_PUNCTUATION:
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
      return kPunctuation;
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER:
      return kNumber;
    case U_LOWERCASE_LETTER:
      return kLowerCase;
    case U_UPPERCASE_LETTER:
      return kUpperCase;
    case U_MATH_SYMBOL:
    case U_CURRENCY_SYMBOL:
    case U_MODIFIER_SYMBOL:
    case U_OTHER_SYMBOL:
      return kSymbol;
    // Other letters, including Arabic ones, marks, separators and controls end here, so
    // IsClassified is false for them.
    default:
      return 0;
  }
}

CharacterClasses::ClassTable::ClassTable() {
  // The counter is wider than char16_t, which would wrap after 0xFFFF and never end the loop.
  for (UChar32 c = 0; c < static_cast<UChar32>(classes.size()); ++c) {
    classes[c] = GroupOf(u_charType(c));
  }
}

char16_t CharacterClasses::ToLower(char16_t c) {
  return static_cast<char16_t>(u_tolower(c));
}

}  // namespace Zumrin
