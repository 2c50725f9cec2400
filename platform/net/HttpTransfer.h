#pragma once
// One http(s) transfer on the I/O thread: the curl easy handle, its request headers and the body
// received so far. Only the I/O thread touches it.

#include <curl/curl.h>

#include <memory>
#include <vector>

#include "platform/net/TransferState.h"

namespace net {

class HttpTransfer {
 public:
  explicit HttpTransfer(std::shared_ptr<TransferState> state);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  CURL* handle() const { return easy_; }
  TransferState& state() const { return *state_; }

  // Builds the outcome from curl's result code and publishes it.
  void Finish(CURLcode code);

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static int OnProgress(void* self, curl_off_t dl_total, curl_off_t dl_now, curl_off_t, curl_off_t);
  void Configure();

  std::shared_ptr<TransferState> state_;
  CURL* easy_;
  curl_slist* headers_ = nullptr;
  std::vector<uint8_t> body_;
  bool out_of_memory_ = false;
  char error_buffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace net
