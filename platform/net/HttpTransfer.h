#pragma once
// One http(s) transfer on the I/O thread: the curl easy handle, its request headers and the body
// received so far. Only the I/O thread touches it.

#include <chrono>
#include <memory>
#include <vector>

#include "platform/net/CurlLibrary.h"
#include "platform/net/TransferState.h"

namespace net {

class HttpTransfer {
 public:
  HttpTransfer(const CurlApi& curl, std::shared_ptr<TransferState> state);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  CURL* handle() const { return easy_; }
  TransferState& state() const { return *state_; }

  // Builds the outcome from curl's result code and publishes it.
  void Finish(CURLcode code);
  // Whether nothing was received or sent for longer than the request's stall time by `now`.
  bool IsStalled(std::chrono::steady_clock::time_point now) const;
  // Publishes the stall as a connection error.
  void FinishStalled();

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static int OnProgress(void* self, curl_off_t dl_total, curl_off_t dl_now, curl_off_t, curl_off_t);
  void Configure();
  // One allocation for a body whose length the answer announces (within the bound).
  void ReserveAnnouncedLength(int64_t bound);

  const CurlApi& curl_;
  std::shared_ptr<TransferState> state_;
  CURL* easy_;
  curl_slist* headers_ = nullptr;
  std::vector<uint8_t> body_;
  bool out_of_memory_ = false;
  bool body_too_long_ = false;
  curl_off_t moved_ = 0;  // bytes received and sent so far
  std::chrono::steady_clock::time_point last_moved_ = std::chrono::steady_clock::now();
  char error_buffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace net
