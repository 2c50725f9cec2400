/*
 * Draws from and seeds the one generator that the current engine holds, so a seed governs the
 * draws after it.
 */
#include "platform/engine/Random.h"

#include <random>

#include "platform/engine/Engine.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
  return pick(Engine::Current().random());
}

void Random::InitState(uint32_t seed) {
  Engine::Current().random().seed(seed);
}

}  // namespace engine
