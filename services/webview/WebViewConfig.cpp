#include "services/webview/WebViewConfig.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/Fail.h"
#include "platform/device/Application.h"
#include "platform/device/Debug.h"
#include "platform/engine/SceneObject.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PathUtil.h"

using engine::Debug;

namespace {

constexpr const char* kUserAgentScript = "Bridge.call('ua=' + navigator.userAgent)";

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool Exists(const std::string& path) {
  return std::ifstream(path).good();
}

}  // namespace

void WebViewConfig::InitConfig() {
  const float factor = webview::NotchFactor();
  webViewObject = webview::CreateWebView();
  webViewObject->Init(Callbacks(), webview::PluginOptions());
  webview::Present(*webViewObject, webViewRect, factor);
}

sdk::WebViewCallbacks WebViewConfig::Callbacks() {
  auto logged = [](const char* format) {
    return [format](const std::string& text) { Debug::Log(std::string(format) + text + "]"); };
  };
  auto loggedUrl = [](const char* format) {
    return [format](const std::string& url) {
      Debug::Log(std::string(format) + webview::ForLog(url) + "]");
    };
  };
  sdk::WebViewCallbacks callbacks;
  callbacks.message = logged("CallFromJS[");
  callbacks.error = logged("CallOnError[");
  callbacks.httpError = logged("CallOnHttpError[");
  callbacks.loaded = [view = webViewObject](const std::string& url) {
    Debug::Log("CallOnLoaded[" + webview::ForLog(url) + "]");
    if (view) view->EvaluateJS(kUserAgentScript);
  };
  callbacks.started = loggedUrl("CallOnStarted[");
  callbacks.hooked = loggedUrl("CallOnHooked[");
  return callbacks;
}

engine::Routine WebViewConfig::LoadUrl(std::string headWebUrl) {
  return LoadPage(engine::Ref<WebViewConfig>(this), std::move(headWebUrl));
}

engine::Routine WebViewConfig::LoadPage(engine::Ref<WebViewConfig> self, std::string headWebUrl) {
  if (webview::IsRemoteUrl(headWebUrl)) {
    if (auto view = self ? self->LiveWebView("LoadUrl") : nullptr)
      view->LoadURL(webview::EscapeBlanks(headWebUrl));
    co_return;
  }
  if (!webview::IsLocalPageName(headWebUrl)) {
    Debug::LogError("WebViewConfig.LoadUrl: refused page \"" + webview::ForLog(headWebUrl) +
                    "\": neither an http(s) URL nor a local page name");
    co_return;
  }
  for (const char* extension : {".jpg", ".js", ".html"}) {
    const std::string rel = ReplaceAll(headWebUrl, ".html", extension);
    const std::string src = engine::JoinPath(engine::Application::streamingAssetsPath(), rel);
    const std::string dst = engine::JoinPath(engine::Application::persistentDataPath(), rel);
    Debug::Log(src);
    Debug::Log(dst);
    std::string bytes;
    bool received = true;
    if (src.find("://") != std::string::npos) {
      std::unique_ptr<net::WebRequest> request = net::WebRequest::Get(src);
      request->Send();
      co_await engine::WaitUntilDone(request.get());
      received = request->result() == net::Result::Success;
      if (received) {
        const std::vector<uint8_t>& body = request->Data();
        bytes.assign(reinterpret_cast<const char*>(body.data()), body.size());
      } else {
        Debug::LogError("WebViewConfig.LoadUrl: could not fetch " + src + ": " + request->Error() +
                        "; the copy in " + dst + " is kept");
      }
    } else if (!ReadFile(src, bytes)) {
      Debug::LogError("WebViewConfig.LoadUrl: could not read " + src);
      co_return;
    }
    if (received) {
      if (auto written = engine::WriteFileAtomically(dst, bytes); !written) {
        Debug::LogError("WebViewConfig.LoadUrl: " + written.error());
        co_return;
      }
    }
    if (std::string_view(extension) == ".html") {
      if (!Exists(dst)) co_return;
      if (auto view = self ? self->LiveWebView("LoadUrl") : nullptr)
        view->LoadURL("file://" + webview::EscapeBlanks(dst));
      co_return;
    }
  }
}

engine::Ref<sdk::WebViewObject> WebViewConfig::LiveWebView(std::string_view operation) const {
  FAIL_COND_V_MSG(
      !webViewObject, nullptr,
      "WebViewConfig." + std::string(operation) + ": no web view; call InitConfig first");
  return webViewObject;
}
