#pragma once
// A download pass: fetches a list of manifest entries one after the other, verifies each body and
// stores it durably off the main thread, shows the progress on the launcher's view, and at the end
// of the pass runs its completion or retries the entries that failed (three retry passes 1.5
// seconds apart, then the network-error panel, whose button starts a new series).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "config/VersionData.h"
#include "launcher/DownloadPro.h"
#include "launcher/LauncherFailure.h"
#include "launcher/LauncherView.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace net {
class WebRequest;
}

class DownloadPass : public std::enable_shared_from_this<DownloadPass> {
 public:
  using Callback = std::function<void()>;
  using ProgressCallback = std::function<void(DownloadPro&)>;
  using FailureReport = std::function<void(LauncherFailure)>;

  // What a pass uses of the launcher: the component its routine runs on, its view (which lives
  // as long as the host), the folder the files go to, and who hears why a series failed.
  struct Launcher {
    engine::Ref<engine::Behaviour> host;
    LauncherView* view = nullptr;
    std::string folder{};
    FailureReport report{};
  };

  // Starts a pass over `list`; `callback` (may be none) runs on the main thread once every entry
  // is stored. Callers pass `times` 0; retry passes count 1 to 3.
  static void DownloadAssets(Launcher launcher, std::vector<ABData> list, Callback callback,
                             int times);

  // The single-file form: fetches one URL with progress reports and hands over the finished
  // request, or none on a connection or protocol error.
  static engine::Routine ToDownloadAsset(std::string url, int64_t maxFileSize,
                                         ProgressCallback progress,
                                         std::function<void(net::WebRequest*)> complete);

  // Verifies (when expected_sha256 is set) and stores the bytes on a pool thread, then runs the
  // callback there with the reason the file was not stored, or none.
  static void WriteAsync(std::string filePath, std::vector<uint8_t> bytes,
                         std::optional<std::string> expected_sha256,
                         std::function<void(std::optional<LauncherFailure>)> callback);

  DownloadPass(Launcher launcher, Callback callback, int times, int downloadListLen);

 private:
  engine::Routine ToDownloadAsset(std::vector<ABData> list);
  void Progress(DownloadPro& record);
  void OnFileFetched(net::WebRequest* response, const ABData& entry);
  void OnFileStored(const ABData& entry);
  void FinishFailedEntry(const ABData& entry, LauncherFailure cause);
  void QueueEndOfPass();
  void EndOfPass();
  std::vector<ABData> failedList() const;

  Launcher launcher_;
  Callback callback_;
  const int times_;
  const int downloadListLen_;
  // Written by the write completions on pool threads, read by the main thread.
  std::atomic<int> completeCount_{0};
  std::atomic<float> percentTemp_{0.0f};
  // Appended before completeCount_ is incremented, from the main thread (a failed request) or a
  // pool thread (a failed write), so the end-of-pass step sees every one.
  mutable std::mutex failed_mutex_;
  std::vector<ABData> failed_;
  std::optional<LauncherFailure> first_cause_;
};
