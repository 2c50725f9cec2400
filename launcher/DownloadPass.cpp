/*
 * Runs one download pass as an object that keeps itself alive until its last entry is finished.
 * DownloadAssets creates the pass and starts its routine on the host; the routine requests the
 * entries in turn and passes each body to a write lane, whose threads check and store it. Each
 * entry ends in OnFileStored or FinishFailedEntry, and the last one counted queues EndOfPass on
 * the main thread. EndOfPass calls the callback, starts a new pass for the failed entries, or
 * reports the first cause and shows the network-error panel.
 */
#include "launcher/DownloadPass.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "config/App.h"
#include "framework/Loom.h"
#include "framework/Utils.h"
#include "launcher/StoredFiles.h"
#include "platform/base/Executor.h"
#include "platform/base/Log.h"
#include "platform/base/ShellContext.h"
#include "platform/device/Debug.h"
#include "platform/engine/Guard.h"
#include "platform/net/Url.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PathUtil.h"
#include "platform/storage/Sha256.h"

namespace {

// Compared with times, which starts at 0: three automatic retries follow the first pass, each
// after the delay below.
constexpr int kPassRetries = 3;
constexpr float kRetryDelaySeconds = 1.5f;
constexpr int kWriteThreads = 4;

struct WriteLane {
  base::Lane lane{kWriteThreads};
};

// The lane is taken from the current ShellContext instead of a static of this function, so its
// lifetime is tied to that context.
base::Lane& WritePool() {
  return base::ShellContext::Current().Get<WriteLane>().lane;
}

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

std::string FloatText(float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, error == std::errc() ? end : buffer);
}

// Bytes of a file received so far: the 32-bit product of the progress and the size, truncated
// toward zero; kept inside the 64-bit range for a size that a manifest gets wrong.
int64_t ReceivedBytes(float progress, int64_t size) {
  constexpr float kLimit = 9.2e18f;
  return static_cast<int64_t>(std::clamp(progress * static_cast<float>(size), -kLimit, kLimit));
}

// Names the resource folder keeps for itself: its manifest, stored only once every file of an
// update is, and those of interrupted writes, which the next start deletes.
bool IsReservedName(const std::string& name) {
  return name == kManifestFileName || engine::IsTemporaryFileName(name);
}

// Has to come before the pass is built, since the constructor receives the list's size as the
// number of entries to wait for.
void LeaveOutReservedNames(std::vector<ABData>& list) {
  std::erase_if(list, [](const ABData& entry) {
    if (!IsReservedName(entry.name)) return false;
    engine::Debug::LogError("manifest entry name \"" + entry.name +
                            "\" is reserved in the resource folder; left out");
    return true;
  });
}

void CreateFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error)
    engine::Debug::LogError("cannot create the resource folder " + folder + ": " + error.message());
}

// An answer with an error status is told apart from a transfer that failed; both carry the
// address, the status code and the error detail.
LauncherFailure RequestFailure(const net::WebRequest& request) {
  return {
      .what = request.result() == net::Result::ProtocolError ? "HTTP status" : "download failed",
      .url = request.url(),
      .httpStatus = request.ResponseCode(),
      .systemError = request.ErrorDetail()};
}

}  // namespace

DownloadPass::DownloadPass(Launcher launcher, Callback callback, int times, int downloadListLen)
    : launcher_(std::move(launcher)),
      callback_(std::move(callback)),
      times_(times),
      downloadListLen_(downloadListLen) {}

// Without a host nothing starts and the callback is not called. A retry comes through here too, so
// each pass has its own count, failed list and first cause, and the slider returns to 0.
void DownloadPass::DownloadAssets(Launcher launcher, std::vector<ABData> list, Callback callback,
                                  int times) {
  if (!launcher.host) return;
  LeaveOutReservedNames(list);
  auto pass = std::make_shared<DownloadPass>(launcher, std::move(callback), times,
                                             static_cast<int>(list.size()));
  LauncherView& view = *launcher.view;
  launcher.host->StopRoutine("ChangePiont");
  view.ShowSlider(true);
  if (view.mSlider) view.mSlider->SetValue(0);
  view.SetDownloadText(0, 0, 0);
  CreateFolder(launcher.folder);
  Utils::StartTimer("copy 包内资源 ");
  if (list.empty()) {
    // Nothing to fetch: the pass ends at once instead of waiting for an entry that never finishes.
    pass->QueueEndOfPass();
    return;
  }
  launcher.host->StartRoutine(pass->ToDownloadAsset(std::move(list)));
}

engine::Routine DownloadPass::ToDownloadAsset(std::vector<ABData> list) {
  auto self = shared_from_this();  // the routine keeps its pass
  for (const ABData& entry : list) {
    if (!engine::IsPlainFileName(entry.name)) {
      engine::Debug::LogError("manifest entry name \"" + entry.name +
                              "\" is not a plain file name; not fetched");
      // A refused name counts as a finished entry; skipping it silently would leave the pass
      // waiting for ever.
      FinishFailedEntry(entry, {.what = "refused file name", .file = entry.name});
      continue;
    }
    std::string url = net::JoinUrl(entry.url, entry.name);
    engine::Debug::Log("ToDownloadAsset GET url = " + url);
    engine::Debug::Log("ToDownloadAsset maxFileSize= " + std::to_string(entry.size));
    engine::Debug::Log(std::string("ToDownloadAsset  curFileSizeCallback is Null = ") +
                       TrueFalse(false));
    engine::Debug::Log(std::string("ToDownloadAsset  complete is Null = ") + TrueFalse(false));
    auto request = net::WebRequest::Get(url);
    request->SetStallTimeout(App::settings().requestStallSeconds);
    // Memory stays bounded by the largest entry: a longer body fails the file.
    request->SetMaxBodySize(entry.size);
    DownloadPro record;
    record.maxFileSize = entry.size;
    request->Send();
    while (!request->IsDone()) {
      record.curFileSize = ReceivedBytes(request->DownloadProgress(), entry.size);
      Progress(record);
      co_await engine::NextFrame{};
    }
    OnFileFetched(request.get(), entry);
    co_await engine::NextFrame{};
  }
}

// Fetches one address without using the pass's list, count or write lane. Only connection and
// protocol errors turn into nullptr; any other result reaches complete as the request itself,
// which is valid during that call.
engine::Routine DownloadPass::ToDownloadAsset(std::string url, int64_t maxFileSize,
                                              ProgressCallback progress,
                                              std::function<void(net::WebRequest*)> complete) {
  engine::Debug::Log("GET " + url);
  auto request = net::WebRequest::Get(url);
  DownloadPro record;
  record.maxFileSize = maxFileSize;
  request->Send();
  while (!request->IsDone()) {
    record.curFileSize = ReceivedBytes(request->DownloadProgress(), maxFileSize);
    if (progress) progress(record);
    co_await engine::NextFrame{};
  }
  bool failed = request->result() == net::Result::ConnectionError ||
                request->result() == net::Result::ProtocolError;
  if (complete) complete(failed ? nullptr : request.get());
}

void DownloadPass::Progress(DownloadPro& record) {
  // The percentage stays at the last stored file's fraction while the byte count of the current
  // file moves.
  record.curPro = record.newPro = percentTemp_;
  Vexa::Core::Loom::QueueOnMainThread(
      [launcher = launcher_](std::any& p) {
        // The host is tested when the queued call runs, not when it is queued, because the
        // launcher may be destroyed in between.
        if (launcher.host) launcher.view->UpdateProgress2(std::any_cast<DownloadPro&>(p));
      },
      record);
}

void DownloadPass::OnFileFetched(net::WebRequest* response, const ABData& entry) {
  if (response->result() != net::Result::Success) {
    FinishFailedEntry(entry, RequestFailure(*response));
    return;
  }
  std::string path = engine::JoinPath(launcher_.folder, entry.name);
  // The bytes are moved into the job, which may run after the request is gone. The captured shared
  // pointer keeps the pass alive until the lane has finished with the entry.
  WriteAsync(std::move(path), response->TakeData(), Sha256Tag(entry.hashCode),
             [self = shared_from_this(), entry](std::optional<LauncherFailure> failure) {
               // On a pool thread: only the pass, the log and the queue are touched.
               if (failure) {
                 self->FinishFailedEntry(entry, std::move(*failure));
               } else {
                 self->OnFileStored(entry);
               }
             });
}

void DownloadPass::OnFileStored(const ABData& entry) {
  // Failed entries raise the same counter. If the first of four is stored, the second fails and
  // the third is stored, n is 3 here and the progress runs from 0.25 straight to 0.75.
  int n = ++completeCount_;
  float fraction = static_cast<float>(n) / static_cast<float>(downloadListLen_);
  DownloadPro record{percentTemp_, fraction, 0, entry.size};
  Vexa::Core::Loom::QueueOnMainThread(
      [launcher = launcher_](std::any& p) {
        if (launcher.host) launcher.view->UpdateProgress(std::any_cast<DownloadPro&>(p));
      },
      record);
  percentTemp_ = fraction;
  engine::Debug::Log("completeCount = " + std::to_string(n) +
                     "   downloadList.Count = " + std::to_string(downloadListLen_));
  engine::Debug::Log("percent " + FloatText(fraction));
  if (n == downloadListLen_) QueueEndOfPass();
}

void DownloadPass::FinishFailedEntry(const ABData& entry, LauncherFailure cause) {
  {
    // The routine adds refused names and failed requests while lane threads add failed writes, so
    // the list and the cause are guarded. The first cause is kept because a single one is reported
    // for the whole pass.
    std::lock_guard lock(failed_mutex_);
    failed_.push_back(entry);
    if (!first_cause_) first_cause_ = std::move(cause);
  }
  // Counted only after the entry is in the list, or EndOfPass could find the list empty and report
  // success.
  if (++completeCount_ == downloadListLen_) QueueEndOfPass();
}

std::vector<ABData> DownloadPass::failedList() const {
  std::lock_guard lock(failed_mutex_);
  return failed_;
}

void DownloadPass::QueueEndOfPass() {
  Vexa::Core::Loom::QueueOnMainThread([self = shared_from_this()] {
    if (self->launcher_.host) self->EndOfPass();
  });
}

// Runs when no entry is pending any more. The callback is called only if all were stored; failures
// go to a delayed retry while times is below 3, and after that to the user.
void DownloadPass::EndOfPass() {
  launcher_.view->KillUpdateProgressTween();
  engine::Debug::Log("所有资源copy完成1");
  std::vector<ABData> failed = failedList();
  if (failed.empty()) {
    engine::Debug::Log("所有资源copy完成2");
    if (callback_) {
      engine::Debug::Log("所有资源copy完成3");
      callback_();
    }
    return;
  }
  if (times_ < kPassRetries) {
    Vexa::Core::Loom::QueueOnMainThread(
        [self = shared_from_this(), failed] {
          if (!self->launcher_.host) return;
          engine::Debug::Log("重新下载失败的包");
          // The new pass gets the failed entries alone, with copies of the launcher and the
          // callback, so the old pass can be released.
          DownloadAssets(self->launcher_, failed, self->callback_, self->times_ + 1);
        },
        kRetryDelaySeconds);
    return;
  }
  // Failures of the earlier passes are retried without a report; the cause given here comes from
  // the last pass.
  if (launcher_.report && first_cause_) launcher_.report(*first_cause_);
  launcher_.view->ShowNetworkError([self = shared_from_this(), failed] {
    // The user's retry starts again at times 0, with the full number of automatic retries before
    // the panel returns.
    if (self->launcher_.host) DownloadAssets(self->launcher_, failed, self->callback_, 0);
  });
}

// Stores one file on a lane thread and calls back on that same thread; an empty failure means that
// the file was stored. Without an expected hash the comparison is skipped.
void DownloadPass::WriteAsync(std::string filePath, std::vector<uint8_t> bytes,
                              std::optional<std::string> expected_sha256,
                              std::function<void(std::optional<LauncherFailure>)> callback) {
  WritePool().Post([filePath = std::move(filePath), bytes = std::move(bytes),
                    expected = std::move(expected_sha256), callback = std::move(callback)] {
    std::optional<LauncherFailure> failure;
    // Compared before anything is written, so a wrong body does not replace a file stored earlier.
    if (expected && engine::Sha256Hex(bytes) != *expected) {
      engine::Debug::LogError("received " + filePath +
                              " does not match its manifest's SHA-256; not stored");
      failure = LauncherFailure{.what = "SHA-256 mismatch", .file = filePath};
    } else if (engine::WriteResult written =
                   engine::WriteFileAtomically(filePath, std::span<const uint8_t>(bytes));
               !written) {
      base::ReportError(written.error());
      failure = LauncherFailure{
          .what = "file not stored", .file = filePath, .systemError = written.error()};
    }
    if (callback) engine::RunGuarded([&] { callback(std::move(failure)); });
  });
}
