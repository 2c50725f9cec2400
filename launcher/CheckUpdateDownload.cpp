/*
 * Fetches a list of manifest entries into the resource folder in passes, repeating a pass for the
 * entries that failed. A routine requests the entries one after another, and a small thread pool
 * checks and writes each received body. Stored and failed entries both raise the pass's
 * completeCount, and the one that brings it to downloadListLen queues EndOfPass on the main
 * thread. There the caller's callback runs if nothing failed; otherwise another pass starts, or
 * the network-error panel asks the user. Pool threads reach the user interface through Loom's
 * queue, not directly.
 */
#include <algorithm>
#include <any>
#include <asio/post.hpp>
#include <asio/thread_pool.hpp>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "framework/Loom.h"
#include "framework/Utils.h"
#include "config/App.h"
#include "launcher/CheckUpdate.h"
#include "platform/base/Log.h"
#include "platform/device/Debug.h"
#include "platform/device/TextEncoding.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PathUtil.h"
#include "platform/storage/Sha256.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "ui/rtl_text/ArabicFixer.h"

namespace {

// A pass whose times is below 3 starts another, so an entry that keeps failing gets four passes
// (times 0, 1, 2 and 3) before the panel appears.
constexpr int kPassRetries = 3;
constexpr float kRetryDelaySeconds = 1.5f;
constexpr float kProgressTweenSeconds = 0.5f;
constexpr int kWriteThreads = 4;

// Created on first use and shared by the passes. Writes can overlap and finish in another order
// than the list's, which is why a pass counts its entries instead of waiting for the last one.
asio::thread_pool& WritePool() {
  static asio::thread_pool pool(kWriteThreads);
  return pool;
}

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

// The percentage shown for a fraction: the 32-bit product, rounded down.
int Percent(float fraction) {
  // One stored file of three gives 33.33 and shows 33; two of three show 66.
  return static_cast<int>(std::floor(fraction * 100.0f));
}

// Without a format argument, to_chars writes the shortest text that reads back as the same float,
// so 0.75 gives "0.75" in any locale. An error gives an empty string.
std::string FloatText(float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, error == std::errc() ? end : buffer);
}

// Bytes of a file received so far: the 32-bit product of the progress and the size, truncated
// toward zero; kept inside the 64-bit range for a size that a manifest gets wrong.
int64_t ReceivedBytes(float progress, int64_t size) {
  // The limit lies just under 2^63 (about 9.223e18), because converting a float outside the range
  // of int64_t is undefined. Progress 0.5 of 2001 bytes is 1000.5 and gives 1000.
  constexpr float kLimit = 9.2e18f;
  return static_cast<int64_t>(std::clamp(progress * static_cast<float>(size), -kLimit, kLimit));
}

// Fills the placeholders {0}, {1} and {2} of a progress format.
std::u16string FormatProgress(const std::u16string& format, int percent, int64_t received,
                              int64_t size) {
  std::u16string out;
  for (size_t i = 0; i < format.size(); ++i) {
    // The length is tested before format[i + 2] is read. Anything else in braces, such as "{3}",
    // is copied unchanged.
    if (format[i] == u'{' && i + 2 < format.size() && format[i + 2] == u'}' &&
        format[i + 1] >= u'0' && format[i + 1] <= u'2') {
      // The digit was checked to be 0 to 2, so the index stays inside the array. With 33, 1000 and
      // 3000, "{0}% [{1}/{2}]" becomes "33% [1000/3000]".
      int64_t values[] = {percent, received, size};
      out += engine::Utf8ToUtf16(std::to_string(values[format[i + 1] - u'0']));
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

// A tag of the form of a SHA-256 (64 hex digits) is checked against the received bytes.
std::optional<std::string> Sha256Tag(const std::optional<std::string>& tag) {
  // A tag of another form gives no value, and WriteAsync then stores the bytes without comparing
  // them. The casts to unsigned char matter because the character functions are undefined for
  // negative values.
  if (!tag || tag->size() != 64 || !std::all_of(tag->begin(), tag->end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c));
      })) {
    return std::nullopt;
  }
  // Lowered because WriteAsync compares the two hashes as text.
  std::string lower = *tag;
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Names the resource folder keeps for itself: its manifest, stored only once every file of an
// update is, and those of interrupted writes, which the next start deletes.
bool IsReservedName(const std::string& name) {
  return name == kManifestFileName || engine::IsTemporaryFileName(name);
}

// Must run before the entries are counted: a name left out here is neither waited for nor treated
// as failed, so the pass can still end.
void LeaveOutReservedNames(std::vector<ABData>& list) {
  std::erase_if(list, [](const ABData& entry) {
    if (!IsReservedName(entry.name)) return false;
    engine::Debug::LogError("manifest entry name \"" + entry.name +
                            "\" is reserved in the resource folder; left out");
    return true;
  });
}

// A folder that already exists is no error. A real error is logged and the pass goes on; a write
// that then fails is counted like any other failed entry.
void CreateResourceFolder() {
  std::string folder = App::Instance().persistentAssetsPath();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error)
    engine::Debug::LogError("cannot create the resource folder " + folder + ": " + error.message());
}

}  // namespace

const std::u16string& CheckUpdate::downloadProDesStr() {
  static const std::u16string text =
      Zumrin::ArabicFixer::Fix(engine::Utf8ToUtf16("جار تحميل اللعبة"));
  return text;
}

// The placeholders are joined on outside Fix, so FormatProgress finds them unaltered.
const std::u16string& CheckUpdate::downloadProStr() {
  static const std::u16string format = u"{0}% " + downloadProDesStr() + u"[{1}/{2}]";
  return format;
}

void CheckUpdate::SetDownloadText(int percent, int64_t curFileSize, int64_t maxFileSize) {
  mDesc->SetText(FormatProgress(downloadProStr(), percent, curFileSize, maxFileSize));
}

// Starts a pass and returns before it is done. The callback runs later, from EndOfPass, once a
// pass has no failures; times tells how many automatic retries came before this pass.
void CheckUpdate::DownloadAssets(std::vector<ABData> list, std::function<void()> callback,
                                 int times) {
  LeaveOutReservedNames(list);
  auto pass = std::make_shared<DownloadPass>();
  pass->launcher = engine::Ref<CheckUpdate>(this);
  pass->callback = std::move(callback);
  pass->times = times;
  StopRoutine(kChangePiont);
  mSlider->gameObject()->SetActive(true);
  mSlider->SetValue(0);
  SetDownloadText(0, 0, 0);
  // The pass and the component share one value through this pointer, so a pool thread can advance
  // the fraction without touching the component.
  pass->percentTemp = percentTemp;
  *percentTemp = 0;
  CreateResourceFolder();
  pass->downloadListLen = static_cast<int>(list.size());
  Utils::StartTimer("copy 包内资源 ");
  if (list.empty()) {
    // Nothing to fetch: the pass ends at once instead of waiting for an entry that never finishes.
    QueueEndOfPass(pass);
    return;
  }
  StartRoutine(ToDownloadAsset(
      std::move(list),
      [this](DownloadPro& record) {
        // Both ends are the last finished fraction: while a file loads, the percentage stands
        // still and the byte count moves.
        record.curPro = record.newPro = *percentTemp;
        Vexa::Core::Loom::QueueOnMainThread(
            [self = engine::Ref<CheckUpdate>(this)](std::any& p) {
              if (self) self->UpdateProgress2(std::any_cast<DownloadPro&>(p));
            },
            record);
      },
      [this, pass](net::WebRequest* response, const ABData& entry) {
        OnFileFetched(pass, response, entry);
      }));
}

// The list is taken by value because the routine outlives the call that started it, and entry
// refers into the list across each suspension.
engine::Routine CheckUpdate::ToDownloadAsset(std::vector<ABData> list, ProgressCallback progress,
                                             FileCallback complete) {
  for (const ABData& entry : list) {
    if (!engine::IsPlainFileName(entry.name)) {
      engine::Debug::LogError("manifest entry name \"" + entry.name +
                              "\" is not a plain file name; not fetched");
      // A refused entry must still be reported as finished. Without this call completeCount would
      // stay below downloadListLen and the pass would never end.
      if (complete) complete(nullptr, entry);
      continue;
    }
    std::string url = engine::JoinPath(entry.url, entry.name);
    engine::Debug::Log("ToDownloadAsset GET url = " + url);
    engine::Debug::Log("ToDownloadAsset maxFileSize= " + std::to_string(entry.size));
    engine::Debug::Log(std::string("ToDownloadAsset  curFileSizeCallback is Null = ") +
                       TrueFalse(!progress));
    engine::Debug::Log(std::string("ToDownloadAsset  complete is Null = ") + TrueFalse(!complete));
    auto request = net::WebRequest::Get(url);
    DownloadPro record;
    record.maxFileSize = entry.size;
    request->Send();
    while (!request->IsDone()) {
      record.curFileSize = ReceivedBytes(request->DownloadProgress(), entry.size);
      if (progress) progress(record);
      co_await engine::NextFrame{};
    }
    // The request is destroyed at the end of this loop turn, so complete has to take the bytes
    // before it returns.
    if (complete)
      complete(request->result() == net::Result::Success ? request.get() : nullptr, entry);
    co_await engine::NextFrame{};
  }
}

// Fetches a single address outside any pass: no count, no retry, no write. The caller gets the
// finished request, or nullptr on a connection or protocol error, and may use it only during the
// call to complete.
engine::Routine CheckUpdate::ToDownloadAsset(std::string url, int64_t maxFileSize,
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

void CheckUpdate::OnFileFetched(const std::shared_ptr<DownloadPass>& pass,
                                net::WebRequest* response, const ABData& entry) {
  if (!response) {
    FinishFailedEntry(pass, entry);
    return;
  }
  std::string path = engine::JoinPath(App::Instance().persistentAssetsPath(), entry.name);
  // The bytes are handed over by value, as the request is gone before the write is sure to have
  // run. The lambda captures the pass but not the component, which may be destroyed meanwhile.
  WriteAsync(std::move(path), response->Data(), Sha256Tag(entry.hashCode),
             [pass, entry](bool stored) {
               // On a pool thread: only the pass, percentTemp, the log and the queue are touched.
               if (stored) {
                 OnFileStored(pass, entry);
               } else {
                 FinishFailedEntry(pass, entry);
               }
             });
}

void CheckUpdate::OnFileStored(const std::shared_ptr<DownloadPass>& pass, const ABData& entry) {
  // The result of this increment is kept in n, since other pool threads may raise the counter
  // before the lines below run. Reading it again could make two entries both see the final count.
  int n = ++pass->completeCount;
  float fraction = static_cast<float>(n) / static_cast<float>(pass->downloadListLen);
  DownloadPro record{*pass->percentTemp, fraction, 0, entry.size};
  Vexa::Core::Loom::QueueOnMainThread(
      [self = pass->launcher](std::any& p) {
        if (self) self->UpdateProgress(std::any_cast<DownloadPro&>(p));
      },
      record);
  *pass->percentTemp = fraction;
  engine::Debug::Log("completeCount = " + std::to_string(n) +
                     "   downloadList.Count = " + std::to_string(pass->downloadListLen));
  engine::Debug::Log("percent " + FloatText(fraction));
  if (n == pass->downloadListLen) QueueEndOfPass(pass);
}

void CheckUpdate::FinishFailedEntry(const std::shared_ptr<DownloadPass>& pass,
                                    const ABData& entry) {
  // The entry is added before it is counted; the other way round, EndOfPass could run and miss it.
  pass->AddFailed(entry);
  if (++pass->completeCount == pass->downloadListLen) QueueEndOfPass(pass);
}

// The launcher reference is tested on the main thread when the queued call runs, so a pass that
// outlives its launcher ends without effect.
void CheckUpdate::QueueEndOfPass(const std::shared_ptr<DownloadPass>& pass) {
  Vexa::Core::Loom::QueueOnMainThread([pass, self = pass->launcher] {
    if (CheckUpdate* launcher = self.get()) launcher->EndOfPass(pass);
  });
}

// Decides what follows once every entry of the pass is stored or failed. If 2 of 10 entries
// failed, the next pass has a list of 2, and its progress starts again at 0.
void CheckUpdate::EndOfPass(const std::shared_ptr<DownloadPass>& pass) {
  KillUpdateProgressTween();
  engine::Debug::Log("所有资源copy完成1");
  std::vector<ABData> failed = pass->failedList();
  if (failed.empty()) {
    engine::Debug::Log("所有资源copy完成2");
    if (pass->callback) {
      engine::Debug::Log("所有资源copy完成3");
      pass->callback();
    }
    return;
  }
  if (pass->times < kPassRetries) {
    Vexa::Core::Loom::QueueOnMainThread(
        [failed, pass] {
          CheckUpdate* launcher = pass->launcher.get();
          if (!launcher) return;
          engine::Debug::Log("重新下载失败的包");
          // The callback is copied into the next pass, so it survives until a pass succeeds.
          launcher->DownloadAssets(failed, pass->callback, pass->times + 1);
        },
        kRetryDelaySeconds);
    return;
  }
  // A retry asked for by the user starts at times 0 and so brings the full set of automatic
  // retries again.
  ShowNetworkError([this, failed, pass] { DownloadAssets(failed, pass->callback, 0); });
}

void CheckUpdate::WriteAsync(std::string filePath, std::vector<uint8_t> bytes,
                             std::optional<std::string> expected_sha256,
                             std::function<void(bool stored)> callback) {
  asio::post(WritePool(), [filePath = std::move(filePath), bytes = std::move(bytes),
                           expected = std::move(expected_sha256), callback = std::move(callback)] {
    bool stored = false;
    // The hash is checked before the write, so a body that does not match leaves the file already
    // stored under that name untouched.
    if (expected && engine::Sha256Hex(bytes) != *expected) {
      engine::Debug::LogError("received " + filePath +
                              " does not match its manifest's SHA-256; not stored");
    } else if (engine::WriteResult written =
                   engine::WriteFileAtomically(filePath, std::span<const uint8_t>(bytes));
               !written) {
      base::ReportError(written.error());
    } else {
      stored = true;
    }
    if (callback) engine::RunGuarded([&] { callback(stored); });
  });
}

void CheckUpdate::UpdateProgress2(const DownloadPro& record) {
  SetDownloadText(Percent(record.curPro), record.curFileSize, record.maxFileSize);
}

// Animates the slider and the percentage for the same half second so that they move together. The
// earlier tweens are stopped first, or old and new would set the same slider and text in turn.
void CheckUpdate::UpdateProgress(const DownloadPro& record) {
  tween::Kill(mSlider);
  if (percentTween.IsActive()) percentTween.Kill(false);
  percentTween = {};
  tween::Value(mSlider, record.newPro, kProgressTweenSeconds);
  // The text runs from curPro to newPro: after the second of four files it counts from 25 to 50.
  percentTween =
      tween::Float(record.curPro, record.newPro, kProgressTweenSeconds,
                   [this, record](float value) {
                     SetDownloadText(Percent(value), record.curFileSize, record.maxFileSize);
                   })
          .SetTarget(engine::Ref<engine::EngineObject>(this));
}

// EndOfPass calls this first, so that a running animation cannot overwrite what the next step
// shows.
void CheckUpdate::KillUpdateProgressTween() {
  if (!percentTween.IsActive()) return;
  tween::Kill(mSlider);
  percentTween.Kill(false);
  percentTween = {};
}
