#pragma once
// What the two web-view components share: the margins record, the notch factor and the margins
// handed to the plug-in, the plug-in's options, the scene object of a new web view, the form of
// URLs in log lines and the tests of the URLs that may load.

#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/sdk/WebViewObject.h"

// Insets from the screen edges in pixels, set with the component in the scene.
struct WebViewMarginRect {
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
};

namespace webview {

// The factor a that scales the extra top margin on a screen with a notch; 1 without a notch.
// A notch with no canvas scaler on the active "Canvas" object or above it is logged and gives 0.
float NotchFactor();

// Margins from `rect` (the top enlarged by 60 / a, truncated, when the screen has a notch now;
// by nothing when that has no finite positive value, as on a screen wider than tall), text zoom
// 100 and visibility on.
void Present(sdk::WebViewObject& view, const WebViewMarginRect& rect, float factor);

sdk::WebViewOptions PluginOptions();

// A new scene object "WebViewObject" carrying the plug-in's web view.
engine::Ref<sdk::WebViewObject> CreateWebView();

// `url` without its query and fragment, which may carry tokens: the form URLs take in log lines.
std::string ForLog(std::string_view url);

// "http://" or "https://" (case-sensitive).
bool IsRemoteUrl(std::string_view url);
// A relative path of plain file names ("page.html", "help/page.html"): no "..", no empty part,
// not absolute, no scheme.
bool IsLocalPageName(std::string_view name);

// `text` with every " " written as "%20".
std::string EscapeBlanks(std::string_view text);

}  // namespace webview
