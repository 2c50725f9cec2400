#include "services/webview/WebViewWithTwitter.h"

#include <utility>

#include "platform/base/Fail.h"
#include "platform/device/Debug.h"
#include "platform/engine/SceneObject.h"

using engine::Debug;

namespace HotScript {

void WebViewWithTwitter::Init(std::string callbackURL, ParseCallback parseCallbackUrl) {
  CallbackURL = std::move(callbackURL);
  ParseCallbackUrl = std::move(parseCallbackUrl);
  if (!webViewObject) webViewObject = webview::CreateWebView();
  const float factor = webview::NotchFactor();
  sdk::WebViewCallbacks callbacks;
  callbacks.message = [](const std::string& text) { Debug::Log("CallFromJS[" + text + "]"); };
  callbacks.error = [](const std::string& text) { Debug::Log("CallOnError[" + text + "]"); };
  callbacks.started = [self = engine::Ref<WebViewWithTwitter>(this)](const std::string& url) {
    Debug::Log("CallOnStarted[" + webview::ForLog(url) + "]");
    if (self) self->OnStarted(url);
  };
  webViewObject->Init(std::move(callbacks), webview::PluginOptions());
  webview::Present(*webViewObject, webViewRect, factor);
}

void WebViewWithTwitter::OnStarted(const std::string& url) const {
  if (CallbackURL.empty() || !url.starts_with(CallbackURL) || !ParseCallbackUrl) return;
  const ParseCallback receiver = ParseCallbackUrl;  // it may call Init, replacing the field
  receiver(url);
}

void WebViewWithTwitter::LoadUrl(const std::string& url) {
  FAIL_COND_MSG(!webViewObject, "WebViewWithTwitter.LoadUrl: no web view; call Init first");
  FAIL_COND_MSG(!webview::IsRemoteUrl(url), "WebViewWithTwitter.LoadUrl: refused \"" +
                                                webview::ForLog(url) + "\": not an http(s) URL");
  webViewObject->LoadURL(url);
}

}  // namespace HotScript
