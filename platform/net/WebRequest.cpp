/*
 * Builds a request's options, hands them to the I/O thread and reads back the outcome. Request and
 * thread share one TransferState: the setters change its options only until Send() passes it on,
 * and the accessors read its response only once it is done. Until then they answer from a constant
 * empty response.
 */
#include "platform/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/device/TextEncoding.h"
#include "platform/net/TransferThread.h"

namespace net {
namespace {

// Static, because the accessors return references into it.
const Response kUnfinished{};

// The explicit length 3 keeps the NUL in the searched set; a plain literal would end before it.
bool IsHeaderText(const std::string& text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == text.npos;
}

bool IsHeaderName(const std::string& name) {
  return !name.empty() && IsHeaderText(name) && name.find(':') == name.npos;
}

bool SameHeaderName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::unique_ptr<WebRequest>(new WebRequest({.method = "GET", .url = std::move(url)}));
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body) {
  return std::unique_ptr<WebRequest>(
      new WebRequest({.method = "POST", .url = std::move(url), .body = std::move(body)}));
}

WebRequest::WebRequest(RequestOptions options)
    : state_(std::make_shared<TransferState>(std::move(options))) {}

// The I/O thread is given its own reference to the state, so letting go of this one would not stop
// the transfer.
WebRequest::~WebRequest() {
  if (sent_ && !IsDone()) Abort();
}

bool WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (sent_ || !IsHeaderName(name) || !IsHeaderText(value)) return false;
  auto& headers = state_->mutable_options().headers;
  // Setting "accept" after "Accept" leaves one header, with the later spelling and value.
  std::erase_if(headers, [&](const auto& header) { return SameHeaderName(header.first, name); });
  headers.emplace_back(std::move(name), std::move(value));
  return true;
}

void WebRequest::SetTimeout(long seconds) {
  // Negative values become 0, which means no time-out.
  if (!sent_) state_->mutable_options().timeout_seconds = std::max(seconds, 0L);
}

void WebRequest::SetStallTimeout(double seconds) {
  if (!sent_) state_->mutable_options().stall_seconds = seconds;
}

void WebRequest::SetMaxBodySize(int64_t bytes) {
  if (!sent_) state_->mutable_options().max_body_bytes = bytes;
}

void WebRequest::Send() {
  if (sent_) return;
  sent_ = true;
  TransferThread::Instance().Start(state_);
}

// Publishes the outcome here instead of waiting for the loop, then marks the transfer cancelled
// and wakes the loop to drop it. Before Send() nothing was queued, so there is nothing to wake.
void WebRequest::Abort() {
  Response aborted;
  aborted.result = Result::ConnectionError;
  aborted.detail = "request aborted";
  aborted.error = aborted.detail + " (" + url() + ")";
  state_->Finish(std::move(aborted));
  state_->Cancel();
  if (sent_) TransferThread::Instance().Wake();
}

const Response& WebRequest::FinishedResponse() const {
  // An accessor called too early gets the empty response, not one the I/O thread has yet to
  // publish.
  return IsDone() ? state_->response() : kUnfinished;
}

Result WebRequest::result() const {
  return FinishedResponse().result;
}
long WebRequest::ResponseCode() const {
  return FinishedResponse().code;
}
std::string WebRequest::Text() const {
  const std::vector<uint8_t>& body = FinishedResponse().body;
  return engine::ToValidUtf8({reinterpret_cast<const char*>(body.data()), body.size()});
}
const std::vector<uint8_t>& WebRequest::Data() const {
  return FinishedResponse().body;
}
std::vector<uint8_t> WebRequest::TakeData() {
  return IsDone() ? state_->TakeBody() : std::vector<uint8_t>();
}
const std::string& WebRequest::Error() const {
  return FinishedResponse().error;
}
const std::string& WebRequest::ErrorDetail() const {
  return FinishedResponse().detail;
}

}  // namespace net
