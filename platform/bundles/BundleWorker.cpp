#include "platform/bundles/BundleWorker.h"

#include "platform/base/Executor.h"
#include "platform/base/ShellContext.h"

namespace bundles {
namespace {

// Archives are read one job after another.
struct BundleLane {
  base::Lane lane{1};
};

}  // namespace

void PostToBundleWorker(std::function<void()> job) {
  base::ShellContext::Current().Get<BundleLane>().lane.Post(std::move(job));
}

}  // namespace bundles
