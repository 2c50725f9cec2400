#pragma once
// WebViewConfig: shows in-app pages in a web view over the game, remote pages by URL or local
// pages shipped among the packed assets (copied with their ".jpg" and ".js" siblings to the
// persistent data folder first). Main thread.

#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/WebViewObject.h"
#include "services/webview/WebViewHolder.h"

class WebViewConfig : public webview::WebViewHolder {
 public:
  using WebViewRect = WebViewMarginRect;

  // A new web view on every call; an earlier one stays in the scene, no longer referenced.
  void InitConfig();
  // The page-loading routine, not yet started: run it with StartRoutine. Remote pages are
  // "http://" and "https://" URLs; anything else must be a local page name (WebViewSetup.h).
  engine::Routine LoadUrl(std::string headWebUrl);

 private:
  // Touches the component only through `self`, which may be destroyed while the routine waits.
  static engine::Routine LoadPage(engine::Ref<WebViewConfig> self, std::string headWebUrl);
  sdk::WebViewCallbacks Callbacks();
  // The live web view, or none with the refusal logged.
  engine::Ref<sdk::WebViewObject> LiveWebView(std::string_view operation) const;
};
