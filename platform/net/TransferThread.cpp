/*
 * Runs transfers on one background thread around a curl multi handle. Start queues a state and
 * wakes the thread; Run begins queued requests, drives curl, publishes what finished and drops
 * what was cancelled or stalled, until Stop is called. Begin reads local files directly, even when
 * libcurl could not be set up; web requests then fail with the stored error. mutex_ guards what
 * other threads touch too: the queue, the stop flag and the multi handle.
 */
#include "platform/net/TransferThread.h"

#include <algorithm>
#include <cstdlib>

#include "platform/net/LocalFile.h"

namespace net {
namespace {

// The longest sleep between two rounds when nothing wakes curl; a 30 s stall may thus be noticed
// about a second late.
constexpr int kIdlePollMilliseconds = 1000;

Response ConnectionError(const std::string& url, std::string detail) {
  Response response;
  response.result = Result::ConnectionError;
  response.detail = std::move(detail);
  response.error = response.detail + " (" + url + ")";
  return response;
}

}  // namespace

TransferThread& TransferThread::Instance() {
  static TransferThread instance([] { return CurlLibrary::Get(); }, true);
  return instance;
}

void TransferThread::StopInstance() {
  Instance().Stop();
}

// Members are initialised in the order of their declaration, so thread_ has to be declared after
// whatever Run uses: the thread starts at once.
TransferThread::TransferThread(CurlOpener open_curl, bool stops_at_exit)
    : stops_at_exit_(stops_at_exit),
      thread_([this, open_curl = std::move(open_curl)] { Run(open_curl); }) {}

TransferThread::~TransferThread() {
  Stop();
}

void TransferThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    // Ends the poll in Run; the notification below ends the wait in RunWithoutCurl.
    if (multi_) curl_->multi_wakeup(multi_);
  }
  queued_or_stopping_.notify_all();
  thread_.join();
  std::lock_guard lock(mutex_);
  if (!multi_) return;
  // Done after the join, when the I/O thread no longer uses the handle. Nulling it under the lock
  // keeps a later Start or Wake from touching a freed handle.
  curl_->multi_cleanup(std::exchange(multi_, nullptr));
  curl_->global_cleanup();
}

void TransferThread::Start(std::shared_ptr<TransferState> state) {
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(state));
    // While multi_ is null no wake-up is needed, as Run takes the queue before its first poll. A
    // wake-up sent between polls ends the next one at once.
    if (multi_) curl_->multi_wakeup(multi_);
  }
  queued_or_stopping_.notify_all();
}

void TransferThread::Wake() {
  std::lock_guard lock(mutex_);
  if (multi_) curl_->multi_wakeup(multi_);
}

void TransferThread::Run(const CurlOpener& open_curl) {
  OpenCurl(open_curl);
  if (!multi_) {
    RunWithoutCurl();
    return;
  }
  while (!IsStopping()) {
    for (auto& state : TakeQueued())
      Begin(std::move(state));
    DropCancelled();
    int still_running = 0;
    curl_->multi_perform(multi_, &still_running);
    CollectFinished();
    // After the bytes that came while this thread was not running are read: a loaded machine
    // that kept it waiting is no stall of the server.
    DropStalled();
    curl_->multi_poll(multi_, nullptr, 0, kIdlePollMilliseconds, nullptr);
  }
  AbandonAll();
}

void TransferThread::OpenCurl(const CurlOpener& open_curl) {
  base::Outcome<CurlApi> opened = open_curl();
  if (!opened) {
    curl_error_ = opened.error();
    return;
  }
  curl_ = opened.value();
  if (CURLcode setup = curl_->global_init(CURL_GLOBAL_DEFAULT); setup != CURLE_OK) {
    curl_error_ = std::string("libcurl cannot be set up: ") + curl_->easy_strerror(setup);
    return;
  }
  // Registered after the set-up's own exit handlers, so that it runs before them.
  if (stops_at_exit_) std::atexit(&TransferThread::StopInstance);
  CURLM* multi = curl_->multi_init();
  if (!multi) {
    // Pairs with global_init here, since Stop cleans up only when multi_ is set.
    curl_->global_cleanup();
    curl_error_ = "libcurl cannot make a transfer loop";
    return;
  }
  // Other threads use curl_ only after finding multi_ set under this lock, so curl_ has to be
  // filled in before.
  std::lock_guard lock(mutex_);
  multi_ = multi;
}

void TransferThread::RunWithoutCurl() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    queued_or_stopping_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    std::vector<std::shared_ptr<TransferState>> queued = std::exchange(queued_, {});
    // Released while requests are served, so that a slow file read does not block Start.
    lock.unlock();
    for (auto& state : queued)
      Begin(std::move(state));
    lock.lock();
  }
}

bool TransferThread::IsStopping() {
  std::lock_guard lock(mutex_);
  return stopping_;
}

std::vector<std::shared_ptr<TransferState>> TransferThread::TakeQueued() {
  std::lock_guard lock(mutex_);
  return std::exchange(queued_, {});
}

void TransferThread::Begin(std::shared_ptr<TransferState> state) {
  if (state->IsCancelled()) return;
  if (IsLocalFile(state->options().url)) {
    state->Finish(ReadLocalFile(state->options().url));
    return;
  }
  if (!multi_) {
    state->Finish(ConnectionError(state->options().url, curl_error_));
    return;
  }
  // On the heap because curl keeps the object's address, which must not change as running_ grows.
  auto transfer = std::make_unique<HttpTransfer>(*curl_, std::move(state));
  if (!transfer->handle() || curl_->multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
    transfer->Finish(CURLE_FAILED_INIT);
    return;
  }
  running_.push_back(std::move(transfer));
}

void TransferThread::DropCancelled() {
  // Gathered first, because Remove erases from running_ and would invalidate the loop over it.
  std::vector<HttpTransfer*> cancelled;
  for (auto& transfer : running_) {
    if (transfer->state().IsCancelled()) cancelled.push_back(transfer.get());
  }
  for (HttpTransfer* transfer : cancelled)
    Remove(transfer);
}

void TransferThread::DropStalled() {
  auto now = std::chrono::steady_clock::now();
  std::vector<HttpTransfer*> stalled;
  for (auto& transfer : running_) {
    if (transfer->IsStalled(now)) stalled.push_back(transfer.get());
  }
  for (HttpTransfer* transfer : stalled) {
    transfer->FinishStalled();
    Remove(transfer);
  }
}

void TransferThread::CollectFinished() {
  int left = 0;
  while (CURLMsg* message = curl_->multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& transfer) {
      return transfer->handle() == message->easy_handle;
    });
    if (it == running_.end()) continue;
    (*it)->Finish(message->data.result);
    // Comes after Finish has read the result: removing the handle makes message invalid.
    Remove(it->get());
  }
}

void TransferThread::Remove(HttpTransfer* transfer) {
  // curl wants the easy handle detached before its cleanup, which the erase below brings about
  // through the destructor.
  curl_->multi_remove_handle(multi_, transfer->handle());
  std::erase_if(running_, [&](const auto& owned) { return owned.get() == transfer; });
}

// States still running or queued get an error as their outcome, so that an owner watching IsDone
// is not left waiting.
void TransferThread::AbandonAll() {
  const char* abandoned = "request abandoned at shutdown";
  for (auto& transfer : running_) {
    curl_->multi_remove_handle(multi_, transfer->handle());
    transfer->state().Finish(ConnectionError(transfer->state().options().url, abandoned));
  }
  running_.clear();
  for (auto& state : TakeQueued())
    state->Finish(ConnectionError(state->options().url, abandoned));
}

}  // namespace net
