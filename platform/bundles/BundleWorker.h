#pragma once
// The executor lane on which bundles are opened and assets read, one job after another.

#include <functional>

namespace bundles {

void PostToBundleWorker(std::function<void()> job);

}  // namespace bundles
