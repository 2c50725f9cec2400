#pragma once
// The state of one download pass, shared by the routine that fetches the entries and the write
// completions that finish on pool threads.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "config/VersionData.h"
#include "platform/engine/Ref.h"

class CheckUpdate;

struct DownloadPass {
  engine::Ref<CheckUpdate> launcher;  // whose end-of-pass step runs
  // The launcher's percentTemp, reachable from the write completions without the component.
  std::shared_ptr<std::atomic<float>> percentTemp;
  std::function<void()> callback;  // run on the main thread once every entry is stored
  int times = 0;  // 0 for a first pass (or after the panel's retry), 1..3 for retries
  std::atomic<int> completeCount{0};
  int downloadListLen = 0;

  // Entries that were not stored. Appended before completeCount is incremented, from the main
  // thread (a failed request) or a pool thread (a failed write), so the end-of-pass step sees every
  // one.
  void AddFailed(const ABData& entry) {
    std::lock_guard lock(failed_mutex_);
    failed_.push_back(entry);
  }
  std::vector<ABData> failedList() const {
    std::lock_guard lock(failed_mutex_);
    return failed_;
  }

 private:
  mutable std::mutex failed_mutex_;
  std::vector<ABData> failed_;
};
