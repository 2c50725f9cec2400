/*
 * Hands its argument back unchanged, leaving little but call cost.
 */
#include "bench/script/BenchNatives.h"

namespace bench {

int32_t Echo(int32_t value) {
  return value;
}

}  // namespace bench
