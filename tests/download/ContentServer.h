#pragma once
// A content server on loopback for download passes: serves named files under "/res/", answers a
// planned list of faults first (error statuses, wrong bytes), can fail a name for good, holds the
// answers of chosen names until the test releases them, and records every path asked for (but
// the version service's).
//
// It also stands in for the version service: it takes the launcher's version request and answers
// only when it stops, so the road waits in CheckingVersion. (One server, not two: the library's
// lazily made statics, read from two servers' threads, look like a race to ThreadSanitizer.)

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "config/App.h"
#include "tests/net/LoopbackServer.h"

namespace downloadtest {

struct Answer {
  int status = 200;
  std::string body;
};

class ContentServer {
 public:
  ContentServer() {
    server_.routes().Get(R"(/res/(.*))",
                         [this](const httplib::Request& request, httplib::Response& response) {
                           Answer answer = NextAnswer(request.matches[1]);
                           response.status = answer.status;
                           response.set_content(answer.body, "application/octet-stream");
                         });
    server_.routes().Post(App::kCheckVersionPath,
                          [this](const httplib::Request&, httplib::Response& response) {
                            std::unique_lock lock(mutex_);
                            released_.wait(lock, [this] { return stopping_; });
                            response.status = 503;
                          });
    server_.routes().set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response&) {
          std::lock_guard lock(mutex_);
          if (request.path != App::kCheckVersionPath) requested_.push_back(request.path);
          return httplib::Server::HandlerResponse::Unhandled;
        });
    server_.Start();
  }
  ~ContentServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ReleaseAll();
    server_.Stop();
  }

  // The base URL of the entries ("http://127.0.0.1:PORT/res").
  std::string BaseUrl() const { return server_.Url("/res"); }
  // The base URL of the version service.
  std::string VersionHost() const { return server_.Url(""); }

  void Add(const std::string& name, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[name] = std::move(bytes);
  }
  // Answers of the next requests of `name`, before the file itself.
  void Plan(const std::string& name, std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    planned_[name].insert(planned_[name].end(), answers.begin(), answers.end());
  }
  void FailAlways(const std::string& name) {
    std::lock_guard lock(mutex_);
    always_failing_.insert(name);
  }
  void Heal(const std::string& name) {
    std::lock_guard lock(mutex_);
    always_failing_.erase(name);
  }

  // Requests of a held name wait until it is released.
  void Hold(const std::string& name) {
    std::lock_guard lock(mutex_);
    held_.insert(name);
  }
  void Release(const std::string& name) {
    std::lock_guard lock(mutex_);
    held_.erase(name);
    released_.notify_all();
  }
  void ReleaseAll() {
    std::lock_guard lock(mutex_);
    held_.clear();
    released_.notify_all();
  }

  std::vector<std::string> Requested() const {
    std::lock_guard lock(mutex_);
    return requested_;
  }
  int RequestsOf(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(requested_.begin(), requested_.end(), "/res/" + name));
  }

 private:
  Answer NextAnswer(const std::string& name) {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [&] { return !held_.contains(name); });
    if (always_failing_.contains(name)) return {503, "unavailable"};
    if (auto plan = planned_.find(name); plan != planned_.end() && !plan->second.empty()) {
      Answer answer = plan->second.front();
      plan->second.pop_front();
      return answer;
    }
    auto file = files_.find(name);
    return file == files_.end() ? Answer{404, "no such file"} : Answer{200, file->second};
  }

  testing_support::LoopbackServer server_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::string, std::string> files_;
  std::map<std::string, std::deque<Answer>> planned_;
  std::set<std::string> always_failing_;
  std::set<std::string> held_;
  bool stopping_ = false;
  std::vector<std::string> requested_;
};

}  // namespace downloadtest
