/*
 * Sends the launcher's web requests and holds its small waiting routines, all as coroutines. The
 * GET and POST methods build a request and give it to RunRequest with a function that starts a
 * given attempt anew, building a fresh request each time. RunRequest repeats connection failures
 * after a delay and turns to the network error panel for the rest of them and for protocol errors.
 */
#include <memory>

#include "launcher/CheckUpdate.h"
#include "platform/device/Debug.h"
#include "platform/net/WebRequest.h"

namespace {

// Attempts 0, 1 and 2 are each followed by another; a connection failure in attempt 3 brings up
// the panel.
constexpr int kConnectionRetries = 3;
constexpr float kRetryDelaySeconds = 1.5f;
constexpr long kPostTimeoutSeconds = 8000;
constexpr float kDotsInterval = 0.35f;

}  // namespace

// One attempt of a launcher request, shared by GET and POST: sends it, waits for it frame by
// frame and acts on the outcome. `again(times)` starts the next attempt of the same request.
engine::Routine CheckUpdate::RunRequest(std::unique_ptr<net::WebRequest> request,
                                        RequestCallback done, int times,
                                        std::function<void(int)> again) {
  engine::Debug::Log(request->method() + " " + request->url());
  request->Send();
  co_await engine::WaitUntilDone(request.get());

  switch (request->result()) {
    case net::Result::Success:
      engine::Debug::Log("dowload.text = " + request->Text());
      if (done) done(request->Text(), request->Data());
      break;
    case net::Result::ConnectionError:
      engine::Debug::Log("ConnectionError 没网 times = " + std::to_string(times));
      if (times < kConnectionRetries) {
        co_await engine::WaitForSeconds{kRetryDelaySeconds};
        // Starts a separate routine with its own request; this one then ends without having called
        // `done`.
        again(times + 1);
      } else {
        ShowNetworkError([again] { again(0); });
      }
      break;
    case net::Result::ProtocolError:
      engine::Debug::Log("ProtocolError url错误 dowload.text = " + request->Text());
      // An error status would otherwise stop the road for good: the panel lets the user try again.
      ShowNetworkError([again] { again(0); });
      break;
    default:
      break;
  }
}

// Not a coroutine itself: it returns RunRequest's routine. The lambda copies its values because it
// can be called long after this function has returned.
engine::Routine CheckUpdate::ToGetRequest(std::string url, RequestCallback succeed, int times) {
  return RunRequest(net::WebRequest::Get(url), succeed, times, [this, url, succeed](int next) {
    StartRoutine(ToGetRequest(url, succeed, next));
  });
}

engine::Routine CheckUpdate::ToPostRequest(std::string url, std::string jsonStr,
                                           RequestCallback complete, int times) {
  auto request = net::WebRequest::Post(url, jsonStr);
  request->SetRequestHeader("Content-Type", "application/json");
  request->SetTimeout(kPostTimeoutSeconds);
  return RunRequest(std::move(request), complete, times, [this, url, jsonStr, complete](int next) {
    StartRoutine(ToPostRequest(url, jsonStr, complete, next));
  });
}

// Puts " ." before the text at each interval and, at counter 4, cuts back to what follows the last
// full stop. Four dots build up the first time and three afterwards, as the counter restarts at 1.
// A message with a full stop of its own would lose the part before it. The loop runs until the
// routine is stopped from outside.
engine::Routine CheckUpdate::ChangePiont() {
  int counter = 0;
  for (;;) {
    std::u16string text = mDesc->text();
    if (counter >= 4) {
      mDesc->SetText(
          text.substr(text.rfind(u'.') == std::u16string::npos ? 0 : text.rfind(u'.') + 1));
      counter = 1;
    } else {
      mDesc->SetText(u" ." + text);
      ++counter;
    }
    co_await engine::WaitForSeconds{kDotsInterval};
  }
}

engine::Routine CheckUpdate::WaitForObject(std::function<void()> callback, std::string name) {
  while (!engine::SceneObject::Find(name))
    co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (callback) callback();
}

engine::Routine CheckUpdate::WaitForTime(std::function<void()> action, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (action) action();
}
