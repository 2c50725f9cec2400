#pragma once
// The one background I/O thread of all web requests: a curl multi loop that runs every http(s)
// transfer and reads local files. It touches nothing but the transfers handed to it.

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/HttpTransfer.h"
#include "platform/net/TransferState.h"

namespace net {

class TransferThread {
 public:
  static TransferThread& Instance();

  // Queues a transfer; its outcome is published through the state.
  void Start(std::shared_ptr<TransferState> state);
  // Tells the loop to look for cancelled transfers.
  void Wake();

 private:
  TransferThread();
  ~TransferThread();

  void Run();
  bool IsStopping();
  std::vector<std::shared_ptr<TransferState>> TakeQueued();
  void Begin(std::shared_ptr<TransferState> state);
  void DropCancelled();
  void DropStalled();
  void CollectFinished();
  void Remove(HttpTransfer* transfer);
  void AbandonAll();

  CURLM* multi_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<TransferState>> queued_;  // guarded by mutex_
  bool stopping_ = false;                               // guarded by mutex_
  std::vector<std::unique_ptr<HttpTransfer>> running_;  // I/O thread only
  std::thread thread_;
};

}  // namespace net
