#pragma once
// Random numbers of the running engine. Each engine starts with its own generator seeded from
// the system; InitState makes a run repeatable.

#include <cstdint>

namespace engine {

class Random {
 public:
  // An integer from `minInclusive` up to but not including `maxExclusive`; `minInclusive` when
  // the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  static void InitState(uint32_t seed);
};

}  // namespace engine
