/*
 * Fills one table with a bit set for each UTF-16 code unit, so the shaping rules can test several
 * properties with one mask. The constructor first writes the category group from ICU, then adds
 * joining and named-character bits on top. Instance builds the table on its first call and returns
 * the same object afterwards.
 */
#include "ui/rtl_text/ShapingTraits.h"

#include <unicode/uchar.h>

#include "ui/rtl_text/IsolatedArabicLetters.h"

namespace Zumrin {

namespace {

// Keyed by isolated form, so a letter must be mapped before its traits are read: U+FE8D carries
// the joining bit, the general alef U+0627 does not.
constexpr IsolatedArabicLetters kRightJoiningLetters[] = {
    IsolatedArabicLetters::AlefMad,   IsolatedArabicLetters::AlefHamza,
    IsolatedArabicLetters::WawHamza,  IsolatedArabicLetters::AlefMaksoor,
    IsolatedArabicLetters::Alef,      IsolatedArabicLetters::Dal,
    IsolatedArabicLetters::Thal,      IsolatedArabicLetters::Ra2,
    IsolatedArabicLetters::Zeen,      IsolatedArabicLetters::Waw,
    IsolatedArabicLetters::PersianZe, IsolatedArabicLetters::TaMarboota,
};

}  // namespace

uint16_t ShapingTraits::CategoryGroup(int8_t category) {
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
    default:
      return 0;
  }
}

const ShapingTraits& ShapingTraits::Instance() {
  static const ShapingTraits instance;
  return instance;
}

ShapingTraits::ShapingTraits() {
  for (UChar32 c = 0; c < static_cast<UChar32>(traits_.size()); ++c) {
    // This plain assignment also initialises the entry, so it has to run before the |= lines
    // below.
    traits_[c] = CategoryGroup(u_charType(c));
  }
  traits_[static_cast<int>(IsolatedArabicLetters::Hamza)] |= kHamza;
  for (const IsolatedArabicLetters letter : kRightJoiningLetters) {
    traits_[static_cast<int>(letter)] |= kRightJoining;
  }
  traits_[u' '] |= kSpace;
  traits_[u'\r'] |= kCarriageReturn;
  // The category bit stays: "<" is a math symbol, so it ends as kSymbol | kAngleBracket, 16 + 512
  // = 528.
  traits_[u'<'] |= kAngleBracket;
  traits_[u'>'] |= kAngleBracket;
  traits_[u'A'] |= kCapitalA;
}

char16_t ShapingTraits::ToLower(char16_t c) {
  return static_cast<char16_t>(u_tolower(c));
}

}  // namespace Zumrin
