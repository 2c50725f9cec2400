#include "services/webview/WebViewHolder.h"

#include "platform/engine/SceneObject.h"

namespace webview {

void WebViewHolder::Reload() {
  if (webViewObject) webViewObject->Reload();
}

void WebViewHolder::Close() {
  if (!webViewObject) return;
  engine::Destroy(webViewObject->gameObject());
  webViewObject = nullptr;
}

int WebViewHolder::GetProgress() const {
  return webViewObject ? webViewObject->Progress() : 0;
}

}  // namespace webview
