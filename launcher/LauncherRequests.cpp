/*
 * Runs each GET or POST attempt as one routine on the host, which sends the request, suspends
 * until it is done, and then hands over the response, tries again or reports the failure. Both
 * kinds share RunRequest and differ only in how they build the request. A retry never reuses a
 * request: the `again` closure builds a new one and starts a new routine with the attempt number
 * it is given. That number alone decides between another delayed try and the network-error panel.
 */
#include "launcher/LauncherRequests.h"

#include "config/App.h"
#include "platform/device/Debug.h"
#include "platform/net/WebRequest.h"

namespace {

constexpr int kConnectionRetries = 3;
constexpr float kRetryDelaySeconds = 1.5f;
constexpr long kPostTimeoutSeconds = 8000;

}  // namespace

LauncherRequests::LauncherRequests(engine::Behaviour& host, LauncherView& view,
                                   FailureReport report)
    : host_(host), view_(view), report_(std::move(report)) {}

void LauncherRequests::Get(std::string url, Callback succeed) {
  host_.StartRoutine(ToGetRequest(std::move(url), std::move(succeed), 0));
}

void LauncherRequests::Post(std::string url, std::string jsonStr, Callback complete) {
  host_.StartRoutine(ToPostRequest(std::move(url), std::move(jsonStr), std::move(complete), 0));
}

engine::Routine LauncherRequests::ToGetRequest(std::string url, Callback succeed, int times) {
  auto request = net::WebRequest::Get(url);
  request->SetStallTimeout(App::settings().requestStallSeconds);
  // The closure keeps its own copies of the URL and callback because it outlives this call: it
  // stays with the suspended routine and, once the panel is shown, in the retry behind its button.
  return RunRequest(std::move(request), succeed, times, [this, url, succeed](int next) {
    host_.StartRoutine(ToGetRequest(url, succeed, next));
  });
}

engine::Routine LauncherRequests::ToPostRequest(std::string url, std::string jsonStr,
                                                Callback complete, int times) {
  auto request = net::WebRequest::Post(url, jsonStr);
  request->SetRequestHeader("Content-Type", "application/json");
  request->SetTimeout(kPostTimeoutSeconds);
  request->SetStallTimeout(App::settings().requestStallSeconds);
  return RunRequest(std::move(request), complete, times, [this, url, jsonStr, complete](int next) {
    host_.StartRoutine(ToPostRequest(url, jsonStr, complete, next));
  });
}

// One attempt, shared by GET and POST: sends it, waits for it frame by frame and acts on the
// outcome. `again(times)` starts the next attempt of the same request.
engine::Routine LauncherRequests::RunRequest(std::unique_ptr<net::WebRequest> request,
                                             Callback done, int times,
                                             std::function<void(int)> again) {
  engine::Debug::Log(request->method() + " " + request->url());
  request->Send();
  // The routine owns the request through its by-value parameter, so the pointer waited on stays
  // valid while the routine is suspended.
  co_await engine::WaitUntilDone(request.get());

  switch (request->result()) {
    case net::Result::Success:
      engine::Debug::Log("dowload.text = " + request->Text());
      // Text and data are passed by reference and the request goes away with this routine, so a
      // receiver that needs them later must copy them.
      if (done) done(request->Text(), request->Data());
      break;
    case net::Result::ConnectionError:
      engine::Debug::Log("ConnectionError 没网 times = " + std::to_string(times));
      // Attempts with `times` 0, 1 and 2 wait and try again; the fourth, with 3, ends in the
      // report and the panel.
      if (times < kConnectionRetries) {
        co_await engine::WaitForSeconds{kRetryDelaySeconds};
        again(times + 1);
      } else {
        Report(*request, "connection error");
        ShowNetworkError(again);
      }
      break;
    case net::Result::ProtocolError:
      engine::Debug::Log("ProtocolError url错误 dowload.text = " + request->Text());
      // An error status would otherwise stop the road for good: the panel lets the user try again.
      Report(*request, "HTTP status");
      ShowNetworkError(again);
      break;
    default:
      break;
  }
}

void LauncherRequests::ShowNetworkError(std::function<void(int)> again) {
  // The panel can outlive the launcher: its retry runs only while the host is there.
  view_.ShowNetworkError([host = engine::Ref<engine::Behaviour>(&host_), again] {
    // Passing 0 instead of the next count gives the new series its full three retries.
    if (host) again(0);
  });
}

void LauncherRequests::Report(const net::WebRequest& request, std::string what) {
  if (!report_) return;
  // `state` and `file` are not set here and keep their defaults, Waking and empty.
  report_({.what = std::move(what),
           .url = request.url(),
           .httpStatus = request.ResponseCode(),
           .systemError = request.ErrorDetail()});
}
