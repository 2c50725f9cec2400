#pragma once
// HotScript::WebViewWithTwitter: shows the login page of an outside service and hands the login
// redirect (a started page whose URL begins with the callback URL) to the scripts. URLs are logged
// without their query and fragment, where the redirect carries its tokens. Main thread.

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/WebViewObject.h"
#include "services/webview/WebViewHolder.h"

namespace HotScript {

using WebViewRect = WebViewMarginRect;

class WebViewWithTwitter : public webview::WebViewHolder {
 public:
  using ParseCallback = std::function<void(const std::string& url)>;

  // Keeps a live web view (else makes one) and initialises it again with this call's callback URL
  // and receiver. An empty callback URL matches no page.
  void Init(std::string callbackURL, ParseCallback parseCallbackUrl);
  // Loads an "http://" or "https://" URL unchanged; anything else is refused (logged).
  void LoadUrl(const std::string& url);

 private:
  void OnStarted(const std::string& url) const;

  std::string CallbackURL;
  ParseCallback ParseCallbackUrl;
};

}  // namespace HotScript
