#include "platform/net/TransferThread.h"

#include <algorithm>

#include "platform/net/LocalFile.h"

namespace net {
namespace {

constexpr int kIdlePollMilliseconds = 1000;

Response ShutDownResponse(const std::string& url) {
  Response response;
  response.result = Result::ConnectionError;
  response.detail = "request abandoned at shutdown";
  response.error = response.detail + " (" + url + ")";
  return response;
}

}  // namespace

TransferThread& TransferThread::Instance() {
  static TransferThread instance;
  return instance;
}

TransferThread::TransferThread() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  thread_ = std::thread([this] { Run(); });
}

TransferThread::~TransferThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(multi_);
  thread_.join();
  curl_multi_cleanup(multi_);
  curl_global_cleanup();
}

void TransferThread::Start(std::shared_ptr<TransferState> state) {
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(state));
  }
  curl_multi_wakeup(multi_);
}

void TransferThread::Wake() {
  curl_multi_wakeup(multi_);
}

void TransferThread::Run() {
  while (!IsStopping()) {
    for (auto& state : TakeQueued())
      Begin(std::move(state));
    DropCancelled();
    int still_running = 0;
    curl_multi_perform(multi_, &still_running);
    CollectFinished();
    // After the bytes that came while this thread was not running are read: a loaded machine
    // that kept it waiting is no stall of the server.
    DropStalled();
    curl_multi_poll(multi_, nullptr, 0, kIdlePollMilliseconds, nullptr);
  }
  AbandonAll();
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
  auto transfer = std::make_unique<HttpTransfer>(std::move(state));
  if (!transfer->handle() || curl_multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
    transfer->Finish(CURLE_FAILED_INIT);
    return;
  }
  running_.push_back(std::move(transfer));
}

void TransferThread::DropCancelled() {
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
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& transfer) {
      return transfer->handle() == message->easy_handle;
    });
    if (it == running_.end()) continue;
    (*it)->Finish(message->data.result);
    Remove(it->get());
  }
}

void TransferThread::Remove(HttpTransfer* transfer) {
  curl_multi_remove_handle(multi_, transfer->handle());
  std::erase_if(running_, [&](const auto& owned) { return owned.get() == transfer; });
}

void TransferThread::AbandonAll() {
  for (auto& transfer : running_) {
    curl_multi_remove_handle(multi_, transfer->handle());
    transfer->state().Finish(ShutDownResponse(transfer->state().options().url));
  }
  running_.clear();
  for (auto& state : TakeQueued())
    state->Finish(ShutDownResponse(state->options().url));
}

}  // namespace net
