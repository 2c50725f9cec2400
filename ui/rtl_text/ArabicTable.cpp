#include "ui/rtl_text/ArabicTable.h"

#include "ui/rtl_text/GeneralArabicLetters.h"
#include "ui/rtl_text/IsolatedArabicLetters.h"

namespace Zumrin {

namespace {

using General = GeneralArabicLetters;
using Isolated = IsolatedArabicLetters;

constexpr ArabicMapping Row(General from, Isolated to) {
  return {static_cast<int>(from), static_cast<int>(to)};
}

std::vector<ArabicMapping> TableRows() {
  return {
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
}

}  // namespace

const ArabicTable& ArabicTable::ArabicMapper() {
  static const ArabicTable arabicMapper;
  return arabicMapper;
}

ArabicTable::ArabicTable() : mapList_(TableRows()) {
  // Lookup by code point; the first row for a code point wins, as in a walk of mapList.
  for (const ArabicMapping& row : mapList_) {
    char16_t& form = isolatedForms_[row.from - kArabicBlockStart];
    if (form == 0) form = static_cast<char16_t>(row.to);
  }
}

}  // namespace Zumrin
