#pragma once
// What a web request and the I/O thread share: the request's settings (fixed once sent), the
// progress counters and the outcome, published exactly once.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace net {

enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

inline constexpr double kDefaultStallSeconds = 30;

struct RequestOptions {
  std::string method;  // "GET" or "POST"
  std::string url;     // http(s) URL, file:// URL or plain file path
  std::string body{};  // POST only
  std::vector<std::pair<std::string, std::string>> headers{};
  long timeout_seconds = 0;  // 0: no time-out
  // A transfer that receives and sends nothing for this long ends as a connection error.
  double stall_seconds = kDefaultStallSeconds;
  int64_t max_body_bytes = -1;  // a longer body ends the transfer; negative: no bound
};

struct Response {
  Result result = Result::InProgress;
  long code = 0;
  std::vector<uint8_t> body;
  std::string error;   // what went wrong, naming the URL
  std::string detail;  // the same without the URL: the transport's or the system's own text
};

class TransferState {
 public:
  explicit TransferState(RequestOptions options) : options_(std::move(options)) {}

  const RequestOptions& options() const { return options_; }
  RequestOptions& mutable_options() { return options_; }

  // The first outcome wins; a later one (the I/O thread finishing an aborted transfer) is dropped.
  void Finish(Response response);
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // Only valid once IsDone() is true; it never changes after that.
  const Response& response() const { return response_; }
  // Moves the body out; only for the request's owner, once IsDone() is true.
  std::vector<uint8_t> TakeBody() { return std::move(response_.body); }

  void Cancel() { cancelled_.store(true, std::memory_order_release); }
  bool IsCancelled() const { return cancelled_.load(std::memory_order_acquire); }

  void SetProgress(int64_t received, int64_t expected);
  // 0..1; 0 while the size is unknown, 1 once done.
  float Progress() const;

 private:
  RequestOptions options_;
  std::mutex finish_mutex_;
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelled_{false};
  std::atomic<int64_t> received_{0};
  std::atomic<int64_t> expected_{0};
  Response response_;
};

}  // namespace net
