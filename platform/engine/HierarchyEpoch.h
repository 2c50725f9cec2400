#pragma once
// A process-wide count of the changes of which scene objects are active in the hierarchy
// (activation, parenting that changes it, destruction). It never decreases, also across engines,
// so a reader may cache an object's activity together with the count and trust it while the count
// is unchanged. Main thread; the script facade reads it through its address.

#include <cstdint>

namespace engine {

inline uint64_t hierarchy_epoch = 1;

inline void BumpHierarchyEpoch() {
  ++hierarchy_epoch;
}

inline const uint64_t* HierarchyEpochAddress() {
  return &hierarchy_epoch;
}

}  // namespace engine
