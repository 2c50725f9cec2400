#pragma once
// What both web-view components share: the web view they hold, its place on the screen, and
// reloading, closing and progress. The web view closes with its component. Main thread.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/WebViewObject.h"
#include "services/webview/WebViewSetup.h"

namespace webview {

class WebViewHolder : public engine::Behaviour {
 public:
  void Reload();
  void Close();
  // The current page's loading progress; 0 without a live web view.
  int GetProgress() const;

  engine::Ref<sdk::WebViewObject> webView() const { return webViewObject; }

  WebViewMarginRect webViewRect;

 protected:
  void OnDestroy() override { Close(); }

  engine::Ref<sdk::WebViewObject> webViewObject;
};

}  // namespace webview
