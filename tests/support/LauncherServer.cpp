#include "tests/support/LauncherServer.h"

#include <algorithm>

namespace launchertest {

LauncherServer::LauncherServer() {
  server_.routes().Post(kCheckVersionPath,
                        [this](const httplib::Request& request, httplib::Response& response) {
                          Note(request);
                          Reply reply = NextVersionReply();
                          response.status = reply.status;
                          response.set_content(reply.body, "application/json");
                        });
  server_.routes().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    Note(request);
    AnswerGet(request, response);
  });
  server_.Start();
}

LauncherServer::~LauncherServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    held_.clear();
  }
  released_.notify_all();
  server_.Stop();
}

void LauncherServer::SetVersionReplies(std::vector<Reply> replies) {
  std::lock_guard lock(mutex_);
  version_replies_ = std::move(replies);
  next_version_reply_ = 0;
}

void LauncherServer::HoldVersionReplies() {
  std::lock_guard lock(mutex_);
  hold_versions_ = true;
}

void LauncherServer::ReleaseVersionReplies() {
  {
    std::lock_guard lock(mutex_);
    hold_versions_ = false;
  }
  released_.notify_all();
}

void LauncherServer::ServeGet(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  gets_[path] = std::move(reply);
}

void LauncherServer::Plan(const std::string& path, std::vector<Reply> replies) {
  std::lock_guard lock(mutex_);
  planned_[path].insert(planned_[path].end(), replies.begin(), replies.end());
}

void LauncherServer::FailAlways(const std::string& path) {
  std::lock_guard lock(mutex_);
  always_failing_.insert(path);
}

void LauncherServer::Heal(const std::string& path) {
  std::lock_guard lock(mutex_);
  always_failing_.erase(path);
}

void LauncherServer::Hold(const std::string& path) {
  std::lock_guard lock(mutex_);
  held_.insert(path);
}

void LauncherServer::Release(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    held_.erase(path);
  }
  released_.notify_all();
}

void LauncherServer::ReleaseAll() {
  {
    std::lock_guard lock(mutex_);
    held_.clear();
  }
  released_.notify_all();
}

void LauncherServer::ServeWith(
    const std::string& path,
    std::function<void(const httplib::Request&, httplib::Response&)> handler) {
  std::lock_guard lock(mutex_);
  handlers_[path] = std::move(handler);
}

std::vector<ReceivedRequest> LauncherServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int LauncherServer::Count(const std::string& method, const std::string& path) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(), [&](const auto& r) {
    return r.method == method && r.path == path;
  }));
}

Reply LauncherServer::NextVersionReply() {
  std::unique_lock lock(mutex_);
  released_.wait(lock, [this] { return !hold_versions_ || stopping_; });
  if (stopping_) return {503, "stopping"};
  if (version_replies_.empty()) return {404, "no version reply set"};
  return version_replies_[std::min(next_version_reply_++, version_replies_.size() - 1)];
}

void LauncherServer::AnswerGet(const httplib::Request& request, httplib::Response& response) {
  std::unique_lock lock(mutex_);
  released_.wait(lock, [&] { return !held_.contains(request.path); });
  Reply reply{404, "no such file: " + request.path};
  if (auto handler = handlers_.find(request.path); handler != handlers_.end()) {
    auto serve = handler->second;
    lock.unlock();
    serve(request, response);
    return;
  }
  if (always_failing_.contains(request.path)) {
    reply = {503, "unavailable"};
  } else if (auto plan = planned_.find(request.path);
             plan != planned_.end() && !plan->second.empty()) {
    reply = plan->second.front();
    plan->second.pop_front();
  } else if (auto served = gets_.find(request.path); served != gets_.end()) {
    reply = served->second;
  }
  lock.unlock();
  response.status = reply.status;
  response.set_content(reply.body, "application/octet-stream");
}

void LauncherServer::Note(const httplib::Request& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(
      {request.method, request.path, request.body, request.get_header_value("Content-Type")});
}

}  // namespace launchertest
