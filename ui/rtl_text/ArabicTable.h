#pragma once
// The mapping table from general Arabic letters to their isolated presentation forms. The list
// object is built once on first use; lookups use a table made at compile time from the same rows.

#include <array>
#include <vector>

#include "ui/rtl_text/ArabicMapping.h"
#include "ui/rtl_text/GeneralArabicLetters.h"
#include "ui/rtl_text/IsolatedArabicLetters.h"

namespace Zumrin {

namespace arabic_table_rows {

using General = GeneralArabicLetters;
using Isolated = IsolatedArabicLetters;

constexpr ArabicMapping Row(General from, Isolated to) {
  return {static_cast<int>(from), static_cast<int>(to)};
}

// In their fixed order.
inline constexpr std::array<ArabicMapping, 41> kRows = {
    Row(General::Hamza, Isolated::Hamza),
    Row(General::Alef, Isolated::Alef),
    Row(General::AlefHamza, Isolated::AlefHamza),
    Row(General::WawHamza, Isolated::WawHamza),
    Row(General::AlefMaksoor, Isolated::AlefMaksoor),
    Row(General::AlefMagsora, Isolated::AlefMaksora),
    Row(General::HamzaNabera, Isolated::HamzaNabera),
    Row(General::Ba, Isolated::Ba),
    Row(General::Ta, Isolated::Ta),
    Row(General::Tha2, Isolated::Tha2),
    Row(General::Jeem, Isolated::Jeem),
    Row(General::H7aa, Isolated::H7aa),
    Row(General::Khaa2, Isolated::Khaa2),
    Row(General::Dal, Isolated::Dal),
    Row(General::Thal, Isolated::Thal),
    Row(General::Ra2, Isolated::Ra2),
    Row(General::Zeen, Isolated::Zeen),
    Row(General::Seen, Isolated::Seen),
    Row(General::Sheen, Isolated::Sheen),
    Row(General::S9a, Isolated::S9a),
    Row(General::Dha, Isolated::Dha),
    Row(General::T6a, Isolated::T6a),
    Row(General::T6ha, Isolated::T6ha),
    Row(General::Ain, Isolated::Ain),
    Row(General::Gain, Isolated::Gain),
    Row(General::Fa, Isolated::Fa),
    Row(General::Gaf, Isolated::Gaf),
    Row(General::Kaf, Isolated::Kaf),
    Row(General::Lam, Isolated::Lam),
    Row(General::Meem, Isolated::Meem),
    Row(General::Noon, Isolated::Noon),
    Row(General::Ha, Isolated::Ha),
    Row(General::Waw, Isolated::Waw),
    Row(General::Ya, Isolated::Ya),
    Row(General::AlefMad, Isolated::AlefMad),
    Row(General::TaMarboota, Isolated::TaMarboota),
    Row(General::PersianPe, Isolated::PersianPe),
    Row(General::PersianChe, Isolated::PersianChe),
    Row(General::PersianZe, Isolated::PersianZe),
    Row(General::PersianGaf, Isolated::PersianGaf),
    Row(General::PersianGaf2, Isolated::PersianGaf2),
};

inline constexpr int kArabicBlockStart = 0x0600;

// Every row's `from` lies in U+0600..U+06FF; 0 marks a code point without a row. The first row
// for a code point wins, as in a walk of the list.
constexpr std::array<char16_t, 0x100> IsolatedFormsOfArabicBlock() {
  std::array<char16_t, 0x100> forms{};
  for (const ArabicMapping& row : kRows) {
    char16_t& form = forms[row.from - kArabicBlockStart];
    if (form == 0) form = static_cast<char16_t>(row.to);
  }
  return forms;
}

inline constexpr std::array<char16_t, 0x100> kIsolatedForms = IsolatedFormsOfArabicBlock();

constexpr int IsolatedFormOf(int codePoint) {
  const unsigned offset = static_cast<unsigned>(codePoint - kArabicBlockStart);
  return offset < kIsolatedForms.size() ? kIsolatedForms[offset] : 0;
}

}  // namespace arabic_table_rows

class ArabicTable {
 public:
  static const ArabicTable& ArabicMapper();

  // The 41 rows in their fixed order.
  const std::vector<ArabicMapping>& mapList() const { return mapList_; }

  // The isolated form of a letter of the table; any other code point comes back unchanged.
  int Convert(int toBeConverted) const {
    const int form = arabic_table_rows::IsolatedFormOf(toBeConverted);
    return form != 0 ? form : toBeConverted;
  }

  // True for the general code point of a letter of the table.
  static constexpr bool Contains(int codePoint) {
    return arabic_table_rows::IsolatedFormOf(codePoint) != 0;
  }

 private:
  ArabicTable() : mapList_(arabic_table_rows::kRows.begin(), arabic_table_rows::kRows.end()) {}

  std::vector<ArabicMapping> mapList_;
};

}  // namespace Zumrin
