/*
 * Publishes a transfer's outcome under a lock and lets pollers read its progress without one.
 */
#include "platform/net/TransferState.h"

#include <algorithm>

namespace net {

void TransferState::Finish(Response response) {
  std::lock_guard lock(finish_mutex_);
  if (done_.load(std::memory_order_relaxed)) return;
  response_ = std::move(response);
  // Must follow the write of response_: the release pairs with the acquire in IsDone(), so a
  // reader that sees true also sees the whole response.
  done_.store(true, std::memory_order_release);
}

void TransferState::SetProgress(int64_t received, int64_t expected) {
  received_.store(received, std::memory_order_relaxed);
  expected_.store(expected, std::memory_order_relaxed);
}

float TransferState::Progress() const {
  if (IsDone()) return 1.0f;
  int64_t expected = expected_.load(std::memory_order_relaxed);
  if (expected <= 0) return 0.0f;
  // The counters are loaded separately and may not belong together, hence the clamp; 300 of 1200
  // gives 0.25.
  double fraction = static_cast<double>(received_.load(std::memory_order_relaxed)) / expected;
  return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

}  // namespace net
