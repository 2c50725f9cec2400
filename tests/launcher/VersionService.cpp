/*
 * Answers version POSTs from a list of replies and GETs from a path table, noting each request
 * before it picks the answer, so that a held POST can already be counted. Handlers run on server
 * threads while the test calls the setters and readers, so mutex_ guards all they share. The
 * server starts in the constructor; replies are looked up per request and can be set afterwards.
 */
#include "tests/launcher/VersionService.h"

namespace launchertest {

VersionService::VersionService() {
  server_.routes().Post(kCheckVersionPath,
                        [this](const httplib::Request& request, httplib::Response& response) {
                          Note(request);
                          Reply reply = NextVersionReply();
                          response.status = reply.status;
                          response.set_content(reply.body, "application/json");
                        });
  server_.routes().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    Note(request);
    Reply reply = GetReply(request.path);
    response.status = reply.status;
    response.set_content(reply.body, "text/plain");
  });
  server_.Start();
}

VersionService::~VersionService() {
  // Held handlers must be let go first, or Stop() would wait for them without end.
  gate_->Open();
  server_.Stop();
}

void VersionService::SetVersionReplies(std::vector<Reply> replies) {
  std::lock_guard lock(mutex_);
  version_replies_ = std::move(replies);
  next_version_reply_ = 0;
}

void VersionService::HoldVersionReplies() {
  std::lock_guard lock(mutex_);
  hold_ = true;
}

void VersionService::ServeGet(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  gets_[path] = std::move(reply);
}

std::vector<ReceivedRequest> VersionService::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int VersionService::Count(const std::string& method, const std::string& path) const {
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const ReceivedRequest& request : requests_)
    count += request.method == method && request.path == path;
  return count;
}

Reply VersionService::NextVersionReply() {
  std::shared_ptr<testing_support::Gate> gate;
  Reply reply{404, "no version reply set"};
  {
    std::lock_guard lock(mutex_);
    // Only the pointer is taken under the lock. Waiting with mutex_ held would block Note(),
    // Requests() and Count().
    if (hold_) gate = gate_;
    if (!version_replies_.empty()) {
      // With two replies the index runs 0, 1, 1 and so on. The empty check keeps size() - 1 from
      // wrapping round.
      reply = version_replies_[std::min(next_version_reply_, version_replies_.size() - 1)];
      ++next_version_reply_;
    }
  }
  if (gate) gate->Wait();
  return reply;
}

Reply VersionService::GetReply(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto found = gets_.find(path);
  return found != gets_.end() ? found->second : Reply{404, "no such file: " + path};
}

void VersionService::Note(const httplib::Request& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(
      {request.method, request.path, request.body, request.get_header_value("Content-Type")});
}

}  // namespace launchertest
