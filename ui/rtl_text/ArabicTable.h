#pragma once
// The mapping table from general Arabic letters to their isolated presentation forms, built once
// on first use and read-only afterwards.

#include <array>
#include <vector>

#include "ui/rtl_text/ArabicMapping.h"

namespace Zumrin {

class ArabicTable {
 public:
  static const ArabicTable& ArabicMapper();

  // The 41 rows in their fixed order.
  const std::vector<ArabicMapping>& mapList() const { return mapList_; }

  // The isolated form of a letter of the table; any other code point comes back unchanged.
  int Convert(int toBeConverted) const {
    const int form = IsolatedFormInArabicBlock(toBeConverted);
    return form != 0 ? form : toBeConverted;
  }

  // True for the general code point of a letter of the table.
  bool Contains(int codePoint) const { return IsolatedFormInArabicBlock(codePoint) != 0; }

 private:
  ArabicTable();

  static constexpr int kArabicBlockStart = 0x0600;

  int IsolatedFormInArabicBlock(int codePoint) const {
    const unsigned offset = static_cast<unsigned>(codePoint - kArabicBlockStart);
    return offset < isolatedForms_.size() ? isolatedForms_[offset] : 0;
  }

  std::vector<ArabicMapping> mapList_;
  // Every row's `from` lies in U+0600..U+06FF; 0 marks a code point without a row.
  std::array<char16_t, 0x100> isolatedForms_{};
};

}  // namespace Zumrin
