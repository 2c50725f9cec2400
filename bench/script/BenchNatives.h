#pragma once
// The native side of the benchmark's internal calls.

#include <cstdint>

namespace bench {

int32_t Echo(int32_t value);

}  // namespace bench
