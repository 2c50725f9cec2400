#pragma once
// A web request in the manner of the engine's: GET, or POST with a raw body, request headers and a
// time-out in whole seconds. Send() returns at once; the transfer runs on the shared I/O thread,
// and the caller polls IsDone() (from any thread) once per frame. Plain file paths and file:// URLs
// are read the same way, off the calling thread. TLS certificates are always verified.
//
// Destroying a request that is still running cancels it. Everything but IsDone() and
// DownloadProgress() is meant for the thread that owns the request.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/TransferState.h"

namespace net {

class WebRequest {
 public:
  static std::unique_ptr<WebRequest> Get(std::string url);
  static std::unique_ptr<WebRequest> Post(std::string url, std::string body);

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Sets (or replaces) a request header before Send(). Refuses an empty name, and a name or value
  // holding a line break, a NUL or (in the name) a ':'; also refused once sent.
  bool SetRequestHeader(std::string name, std::string value);
  // Whole seconds; 0 means no time-out (longer than about 24 days counts as 24 days). Only before
  // Send().
  void SetTimeout(long seconds);
  // Seconds without a byte received or sent after which the request fails as a connection error
  // (30 by default; 0 or less: never). Only before Send().
  void SetStallTimeout(double seconds);
  // The longest body taken: a longer one fails the request as a data processing error as soon as
  // it is seen, so no more than this is ever held. Negative: no bound. Only before Send().
  void SetMaxBodySize(int64_t bytes);

  // Starts the transfer; a second call does nothing.
  void Send();
  // Stops a running transfer: it is done at once, as a connection error "request aborted".
  void Abort();

  bool IsDone() const { return state_->IsDone(); }
  // 0..1: received / expected bytes; 0 while the size is unknown, 1 once done.
  float DownloadProgress() const { return state_->Progress(); }

  // The outcome; InProgress until done. An HTTP status >= 400 is a ProtocolError whose body is
  // still readable.
  Result result() const;
  // The HTTP status; 0 for local files and when no answer came.
  long ResponseCode() const;
  // The body as UTF-8 text (invalid sequences become U+FFFD); empty until done.
  std::string Text() const;
  // The body's bytes; empty until done.
  const std::vector<uint8_t>& Data() const;
  // Moves the body's bytes out (Data() is empty afterwards); empty until done.
  std::vector<uint8_t> TakeData();
  // What went wrong, naming the URL; empty on success and until done.
  const std::string& Error() const;
  // The same without the URL (curl's or the system's own text).
  const std::string& ErrorDetail() const;

  const std::string& url() const { return state_->options().url; }
  const std::string& method() const { return state_->options().method; }

 private:
  explicit WebRequest(RequestOptions options);
  const Response& FinishedResponse() const;

  std::shared_ptr<TransferState> state_;
  bool sent_ = false;
};

}  // namespace net
