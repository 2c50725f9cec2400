#pragma once
// The version service and content server of launcher tests: one real HTTP server on 127.0.0.1
// that answers the version POST with the replies a test sets (or holds it), serves GET paths from
// a table, answers planned faults first, can fail a path for good or hold its answer until the
// test releases it, and notes every request it receives. (One server, not two: the library's
// lazily made statics, read from two servers' threads, look like a race to ThreadSanitizer.)

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tests/net/LoopbackServer.h"

namespace launchertest {

struct Reply {
  int status = 200;
  std::string body;
};

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::string body;
  std::string contentType;
};

class LauncherServer {
 public:
  static constexpr const char* kCheckVersionPath = "/player/account/checkVersion";

  LauncherServer();
  ~LauncherServer();

  std::string base() const { return server_.Url(""); }

  // Each version POST takes the next reply; the last one answers every later POST.
  void SetVersionReplies(std::vector<Reply> replies);
  // Version POSTs get no answer until they are released (or the server stops).
  void HoldVersionReplies();
  void ReleaseVersionReplies();

  void ServeGet(const std::string& path, Reply reply);
  // Answers of the next GETs of `path`, before what it serves.
  void Plan(const std::string& path, std::vector<Reply> replies);
  void FailAlways(const std::string& path);
  void Heal(const std::string& path);
  // GETs of a held path wait until it is released.
  void Hold(const std::string& path);
  void Release(const std::string& path);
  void ReleaseAll();
  // A handler of its own for GETs of `path` (slow, broken or endless answers).
  void ServeWith(const std::string& path,
                 std::function<void(const httplib::Request&, httplib::Response&)> handler);

  std::vector<ReceivedRequest> Requests() const;
  int Count(const std::string& method, const std::string& path) const;

 private:
  Reply NextVersionReply();
  void AnswerGet(const httplib::Request& request, httplib::Response& response);
  void Note(const httplib::Request& request);

  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::vector<Reply> version_replies_;
  size_t next_version_reply_ = 0;
  bool hold_versions_ = false;
  bool stopping_ = false;
  std::map<std::string, Reply> gets_;
  std::map<std::string, std::deque<Reply>> planned_;
  std::map<std::string, std::function<void(const httplib::Request&, httplib::Response&)>> handlers_;
  std::set<std::string> always_failing_;
  std::set<std::string> held_;
  std::vector<ReceivedRequest> requests_;
  testing_support::LoopbackServer server_;
};

}  // namespace launchertest
