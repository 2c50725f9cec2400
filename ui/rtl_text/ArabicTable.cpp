/*
 * Constructs the table inside a function-local static, so concurrent first calls still build it
 * once.
 */
#include "ui/rtl_text/ArabicTable.h"

namespace Zumrin {

const ArabicTable& ArabicTable::ArabicMapper() {
  static const ArabicTable arabicMapper;
  return arabicMapper;
}

}  // namespace Zumrin
