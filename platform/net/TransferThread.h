#pragma once
// The one background I/O thread of all web requests: a curl multi loop that runs every http(s)
// transfer and reads local files. It touches nothing but the transfers handed to it. The thread
// takes libcurl from its opener first; without it every http(s) transfer ends as a connection
// error naming why, and local files are still read.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpTransfer.h"
#include "platform/net/TransferState.h"

namespace net {

class TransferThread {
 public:
  using CurlOpener = std::function<base::Outcome<CurlApi>()>;

  // The thread of the process's requests, with the process's libcurl. It stops at exit before the
  // exit handlers that libcurl's set-up registers (its TLS library's clean-up) run.
  static TransferThread& Instance();

  explicit TransferThread(CurlOpener open_curl, bool stops_at_exit = false);
  ~TransferThread();
  TransferThread(const TransferThread&) = delete;
  TransferThread& operator=(const TransferThread&) = delete;

  // Queues a transfer; its outcome is published through the state.
  void Start(std::shared_ptr<TransferState> state);
  // Tells the loop to look for cancelled transfers.
  void Wake();

 private:
  static void StopInstance();
  // Ends the loop and joins the thread, once.
  void Stop();
  void Run(const CurlOpener& open_curl);
  void OpenCurl(const CurlOpener& open_curl);
  void RunWithoutCurl();
  bool IsStopping();
  std::vector<std::shared_ptr<TransferState>> TakeQueued();
  void Begin(std::shared_ptr<TransferState> state);
  void DropCancelled();
  void DropStalled();
  void CollectFinished();
  void Remove(HttpTransfer* transfer);
  void AbandonAll();

  const bool stops_at_exit_;
  std::mutex mutex_;
  std::condition_variable queued_or_stopping_;  // waited on while there is no curl multi handle
  std::vector<std::shared_ptr<TransferState>> queued_;  // guarded by mutex_
  bool stopping_ = false;                               // guarded by mutex_
  CURLM* multi_ = nullptr;       // set under mutex_ by the I/O thread, cleared by Stop
  std::optional<CurlApi> curl_;  // I/O thread only, from here on
  std::string curl_error_;       // why there is no curl
  std::vector<std::unique_ptr<HttpTransfer>> running_;  // I/O thread only
  std::thread thread_;
};

}  // namespace net
