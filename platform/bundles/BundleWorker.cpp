/*
 * Runs jobs in posting order on one thread, started at the first post.
 */
#include "platform/bundles/BundleWorker.h"

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

namespace bundles {

void PostToBundleWorker(std::function<void()> job) {
  static asio::thread_pool worker(1);
  asio::post(worker, std::move(job));
}

}  // namespace bundles
