#pragma once
// A version service and content server for launcher tests: a real HTTP server on 127.0.0.1 that
// answers the version POST with the replies a test sets, serves GET routes from a table and notes
// every request it receives.

#include <map>
#include <memory>
#include <mutex>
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

class VersionService {
 public:
  static constexpr const char* kCheckVersionPath = "/player/account/checkVersion";

  VersionService();
  ~VersionService();

  std::string base() const { return server_.Url(""); }

  // Each version POST takes the next reply; the last one answers every later POST.
  void SetVersionReplies(std::vector<Reply> replies);
  // Version POSTs get no answer until the service stops.
  void HoldVersionReplies();
  void ServeGet(const std::string& path, Reply reply);

  std::vector<ReceivedRequest> Requests() const;
  int Count(const std::string& method, const std::string& path) const;

 private:
  Reply NextVersionReply();
  Reply GetReply(const std::string& path);
  void Note(const httplib::Request& request);

  mutable std::mutex mutex_;
  std::vector<Reply> version_replies_;
  size_t next_version_reply_ = 0;
  bool hold_ = false;
  std::map<std::string, Reply> gets_;
  std::vector<ReceivedRequest> requests_;
  std::shared_ptr<testing_support::Gate> gate_ = std::make_shared<testing_support::Gate>();
  testing_support::LoopbackServer server_;
};

}  // namespace launchertest
