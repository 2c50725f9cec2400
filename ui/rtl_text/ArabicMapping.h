#pragma once
// One row of the mapping table: a general Arabic letter and its isolated presentation form.

namespace Zumrin {

struct ArabicMapping {
  int from;
  int to;
};

}  // namespace Zumrin
