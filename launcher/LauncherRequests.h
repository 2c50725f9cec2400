#pragma once
// The launcher's GET and POST routines, run on the launcher's component: one attempt per routine,
// connection errors retried three times 1.5 seconds apart, then the network-error panel whose
// button starts a new series; an error status is logged and offers the panel at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "launcher/LauncherFailure.h"
#include "launcher/LauncherView.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace net {
class WebRequest;
}

class LauncherRequests {
 public:
  // A request's completion: the response as text and as raw bytes.
  using Callback = std::function<void(const std::string& text, const std::vector<uint8_t>& data)>;
  // Told of each request that ends without an answer to hand over.
  using FailureReport = std::function<void(LauncherFailure)>;

  LauncherRequests(engine::Behaviour& host, LauncherView& view, FailureReport report);

  // Start a series of attempts on the host.
  void Get(std::string url, Callback succeed);
  void Post(std::string url, std::string jsonStr, Callback complete);

  engine::Routine ToGetRequest(std::string url, Callback succeed, int times);
  engine::Routine ToPostRequest(std::string url, std::string jsonStr, Callback complete, int times);

 private:
  engine::Routine RunRequest(std::unique_ptr<net::WebRequest> request, Callback done, int times,
                             std::function<void(int)> again);
  void ShowNetworkError(std::function<void(int)> again);
  void Report(const net::WebRequest& request, std::string what);

  engine::Behaviour& host_;
  LauncherView& view_;
  FailureReport report_;
};
