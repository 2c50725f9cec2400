/*
 * Supplies the code units that the tests feed in and expect, and a dump that makes them readable
 * in failures. Expected texts mix both groups, because a letter that joins to nothing keeps its
 * general code point.
 */
#pragma once
// Named code units for the shaper's tests.

#include <cstdio>
#include <string>

namespace rtl_text_test {

// General letters.
constexpr char16_t kHamza = 0x0621;
constexpr char16_t kAlef = 0x0627;
constexpr char16_t kTehMarbuta = 0x0629;
constexpr char16_t kBeh = 0x0628;
constexpr char16_t kTeh = 0x062A;
constexpr char16_t kLam = 0x0644;
constexpr char16_t kAlefMaksura = 0x0649;
constexpr char16_t kMeem = 0x0645;

// Presentation forms.
constexpr char16_t kAlefFinal = 0xFE8E;
// Forms of a letter are consecutive: from isolated beh FE8F, final is one further, initial two,
// medial three.
constexpr char16_t kBehFinal = 0xFE90;
constexpr char16_t kBehInitial = 0xFE91;
constexpr char16_t kBehMedial = 0xFE92;
constexpr char16_t kTehIsolated = 0xFE95;
constexpr char16_t kTehMarbutaFinal = 0xFE94;
constexpr char16_t kLamIsolated = 0xFEDD;
constexpr char16_t kLamAlefIsolated = 0xFEFB;
constexpr char16_t kLamAlefFinal = 0xFEFC;
constexpr char16_t kFarsiYehFinal = 0xFBFD;
constexpr char16_t kFarsiYehInitial = 0xFBFE;
constexpr char16_t kFarsiYehMedial = 0xFBFF;

// Diacritics.
constexpr char16_t kFatha = 0x064E;
constexpr char16_t kKasra = 0x0650;
constexpr char16_t kShadda = 0x0651;
constexpr char16_t kSukun = 0x0652;
// One unit standing for two marks, so merging shortens a line.
constexpr char16_t kShaddaFatha = 0xFC60;
constexpr char16_t kShaddaKasra = 0xFC62;

// Others.
constexpr char16_t kCr = u'\r';
constexpr char16_t kByteOrderMark = 0xFEFF;

using Text = std::u16string;

// "0628 FE8E FE91": readable code units for failure messages.
inline std::string Hex(const Text& text) {
  std::string out;
  // Room for a space, four hex digits and the terminating zero; a 16-bit unit never needs more.
  char unit[8];
  for (const char16_t c : text) {
    std::snprintf(unit, sizeof unit, out.empty() ? "%04X" : " %04X", static_cast<unsigned>(c));
    out += unit;
  }
  return out;
}

}  // namespace rtl_text_test
