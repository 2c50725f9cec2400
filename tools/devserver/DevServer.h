#pragma once
// The developer's stand-in for the version service and the content server, on 127.0.0.1 only:
//   POST /player/account/checkVersion   the version reply, shaped by the modes of the options
//   GET  /cdn/res.N/version.txt         the manifest of the resource folder whose resVersion is N
//   GET  /cdn/res.N/NAME                a file of that folder
// The reply's "resourceCdnUrl" names the newest folder, so its text after the last '.' is N.

#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/devserver/DevServerOptions.h"

namespace devserver {

class DevServer {
 public:
  explicit DevServer(DevServerOptions options);

  // Reads the manifests of the resource folders and binds the port; false, with `error` set, when
  // a folder is unusable or the port is taken.
  bool Bind(std::string& error);
  int port() const { return port_; }
  // Serves until Stop(); false when the server could not run.
  bool Listen();
  // From any thread; waits until Listen() has started (a stop before that would be lost).
  void Stop();

 private:
  bool AddFolder(const std::string& folder, int& res_version, std::string& error);
  void HandleCheckVersion(const httplib::Request& request, httplib::Response& response);
  void HandleContent(const httplib::Request& request, httplib::Response& response);
  nlohmann::json VersionReply(const std::string& request_body) const;
  bool TakeFailure(const std::string& name);
  void LogAnswer(const httplib::Request& request, const httplib::Response& response);
  void Log(const std::string& line);

  const DevServerOptions options_;
  httplib::Server server_;
  int port_ = -1;
  std::map<int, std::string> folders_;  // resVersion -> resource folder
  int cdn_version_ = 0;
  std::string packed_app_version_;
  std::mutex mutex_;  // guards failures_ and stdout
  int failures_ = 0;
  std::atomic<bool> listen_ended_{false};
};

}  // namespace devserver
