/*
 * Carries one web request through curl: the constructor sets up an easy handle from the request's
 * options, and curl calls OnBody and OnProgress while the transfer runs. Both reach the object
 * through a raw pointer and note when bytes last moved. The transfer ends through Finish with
 * curl's code, or through FinishStalled, and either publishes a Response to the shared
 * TransferState. The easy handle must leave its multi handle before this object is destroyed.
 */
#include "platform/net/HttpTransfer.h"

#include <algorithm>
#include <climits>
#include <new>
#include <string>

namespace net {
namespace {

constexpr long kRedirectLimit = 32;
constexpr long kLongestTimeoutSeconds = INT_MAX / 1000;  // curl refuses longer second time-outs

// An HTTP error status is no failure to curl, so CURLE_OK with 404 becomes ProtocolError here, and
// with 200 Success. Trouble in storing or decoding the body is told apart from the default,
// trouble with the connection.
Result ResultOf(CURLcode code, long status) {
  switch (code) {
    case CURLE_OK:
      return status >= 400 ? Result::ProtocolError : Result::Success;
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_OUT_OF_MEMORY:
      return Result::DataProcessingError;
    default:
      return Result::ConnectionError;
  }
}

// curl refuses a URL that holds blanks (a file name from a manifest may); the engine's request
// sends them as "%20".
std::string EncodeBlanks(const std::string& url) {
  std::string encoded;
  for (char c : url) {
    if (c == ' ') {
      encoded += "%20";
    } else {
      encoded += c;
    }
  }
  return encoded;
}

// 30.0 gives "30.000000", which is cut to "30." and then to "30"; 2.5 gives "2.5". The point stops
// the search, so the zeros of 100 stay.
std::string SecondsText(double seconds) {
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

}  // namespace

HttpTransfer::HttpTransfer(const CurlApi& curl, std::shared_ptr<TransferState> state)
    : curl_(curl), state_(std::move(state)), easy_(curl.easy_init()) {
  if (easy_) Configure();
}

HttpTransfer::~HttpTransfer() {
  // curl may use the header list as long as the handle lives, so the handle goes first. Freeing a
  // null list does nothing.
  if (easy_) curl_.easy_cleanup(easy_);
  curl_.slist_free_all(headers_);
}

void HttpTransfer::Configure() {
  const RequestOptions& options = state_->options();
  curl_.easy_setopt(easy_, CURLOPT_URL, EncodeBlanks(options.url).c_str());
  curl_.easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_.easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_.easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_.easy_setopt(easy_, CURLOPT_MAXREDIRS, kRedirectLimit);
  curl_.easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_.easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_buffer_);
  curl_.easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
  curl_.easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_.easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnProgress);
  curl_.easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
  // curl calls OnProgress only when this is 0; otherwise the progress counters would not be
  // updated.
  curl_.easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
  curl_.easy_setopt(easy_, CURLOPT_TIMEOUT,
                    std::min(options.timeout_seconds, kLongestTimeoutSeconds));
  // A body announced longer than the bound is refused before it comes.
  if (options.max_body_bytes >= 0)
    curl_.easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE,
                      static_cast<curl_off_t>(options.max_body_bytes));
  if (options.method == "POST") {
    curl_.easy_setopt(easy_, CURLOPT_POST, 1L);
    curl_.easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                      static_cast<curl_off_t>(options.body.size()));
    // curl keeps this pointer without copying the body; state_ holds the options for as long as
    // the handle exists. The size set above lets the body contain zero bytes.
    curl_.easy_setopt(easy_, CURLOPT_POSTFIELDS, options.body.data());
  }
  for (const auto& [name, value] : options.headers) {
    headers_ = curl_.slist_append(headers_, (name + ": " + value).c_str());
  }
  curl_.easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
}

size_t HttpTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  size_t length = size * count;
  transfer->moved_ += static_cast<curl_off_t>(length);
  transfer->last_moved_ = std::chrono::steady_clock::now();
  int64_t bound = transfer->state_->options().max_body_bytes;
  // With a bound of 100 and 90 bytes held, a piece of 10 is taken and one of 11 ends the transfer.
  // This catches bodies that come without an announced length.
  if (bound >= 0 && transfer->body_.size() + length > static_cast<uint64_t>(bound)) {
    transfer->body_too_long_ = true;
    return CURL_WRITEFUNC_ERROR;
  }
  try {
    if (transfer->body_.empty()) transfer->ReserveAnnouncedLength(bound);
    transfer->body_.insert(transfer->body_.end(), data, data + length);
  } catch (const std::bad_alloc&) {
    // The exception must not pass through curl's C frames, so it becomes a flag that Finish reads.
    transfer->out_of_memory_ = true;
    return CURL_WRITEFUNC_ERROR;
  }
  return length;
}

int HttpTransfer::OnProgress(void* self, curl_off_t dl_total, curl_off_t dl_now, curl_off_t,
                             curl_off_t ul_now) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  transfer->state_->SetProgress(dl_now, dl_total);
  // OnBody has already counted body bytes, so only a sum above moved_ is news: after 100 bytes
  // sent and 50 received moved_ is 150, and a report of 50 + 100 leaves the stall clock alone.
  if (dl_now + ul_now > transfer->moved_) {
    transfer->moved_ = dl_now + ul_now;
    transfer->last_moved_ = std::chrono::steady_clock::now();
  }
  return transfer->state_->IsCancelled() ? 1 : 0;  // non-zero aborts the transfer
}

void HttpTransfer::Finish(CURLcode code) {
  Response response;
  if (easy_) curl_.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.code);
  response.result = ResultOf(code, response.code);
  const std::string& url = state_->options().url;
  if (response.result == Result::ProtocolError) {
    response.detail = "HTTP status " + std::to_string(response.code);
    response.error = response.detail + " from " + url;
  } else if (response.result != Result::Success) {
    response.detail = error_buffer_[0] ? error_buffer_ : curl_.easy_strerror(code);
    // The later assignment wins: for both flags curl itself reports just a failed write.
    if (out_of_memory_) response.detail = "out of memory receiving the body";
    if (body_too_long_ || code == CURLE_FILESIZE_EXCEEDED)
      response.detail =
          "body longer than " + std::to_string(state_->options().max_body_bytes) + " bytes";
    response.error = response.detail + " (" + url + ")";
  }
  response.body = std::move(body_);
  state_->Finish(std::move(response));
}

bool HttpTransfer::IsStalled(std::chrono::steady_clock::time_point now) const {
  // A stall time of zero or less switches the check off. The clock starts at construction, so the
  // time spent connecting counts too.
  double stall = state_->options().stall_seconds;
  return stall > 0 && std::chrono::duration<double>(now - last_moved_).count() > stall;
}

void HttpTransfer::FinishStalled() {
  Response response;
  response.result = Result::ConnectionError;
  response.detail = "nothing received for " + SecondsText(state_->options().stall_seconds) + " s";
  response.error = response.detail + " (" + state_->options().url + ")";
  state_->Finish(std::move(response));
}

void HttpTransfer::ReserveAnnouncedLength(int64_t bound) {
  curl_off_t length = -1;
  curl_.easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (length > 0 && (bound < 0 || length <= bound)) body_.reserve(static_cast<size_t>(length));
}

}  // namespace net
