#pragma once
// In-process stand-in of the web-view plug-in: the component that draws a web view over the game.
// Page loads, their progress, page errors, HTTP errors, hooked URLs and the page's messages reach
// the callbacks from the component's per-frame update, one event per frame, on the main thread.
// Scripts evaluated in the page understand one form, the page-to-app bridge:
//   Bridge.call('text' + navigator.userAgent + ...)
// which sends the joined text back as a page message.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace sdk {

using WebViewCallback = std::function<void(const std::string&)>;

struct WebViewCallbacks {
  WebViewCallback message;  // sent by the page's bridge
  WebViewCallback error;
  WebViewCallback httpError;
  WebViewCallback loaded;
  WebViewCallback started;
  WebViewCallback hooked;
};

struct WebViewOptions {
  bool transparent = false;
  bool zoom = true;
  std::string userAgent;
  int radius = 0;
  int androidForceDarkMode = 0;
  bool enableWKWebView = false;
  int wkContentMode = 0;
  bool wkAllowsLinkPreview = false;
  bool wkAllowsBackForwardNavigationGestures = false;
  bool separated = false;
  bool operator==(const WebViewOptions&) const = default;
};

struct WebViewMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool relative = false;
  bool operator==(const WebViewMargins&) const = default;
};

// How a page answers its load; pages not listed load as plain successes.
struct WebPage {
  std::vector<std::string> redirects;  // started in turn after the page itself
  std::string error;                   // non-empty: the load ends with this error
  int httpStatus = 200;                // 400 and above: an HTTP error, then the load ends
};

struct WebViewScript {
  std::string userAgent = "Mozilla/5.0 (Linux; Android 13) WebView stand-in";
  std::map<std::string, WebPage> pages;
};

class WebViewObject : public engine::Behaviour {
 public:
  void Init(WebViewCallbacks callbacks, WebViewOptions options);
  void SetMargins(int left, int top, int right, int bottom, bool relative = false);
  void SetTextZoom(int percent);
  void SetVisibility(bool visible);
  void LoadURL(const std::string& url);
  void Reload();
  // 0 to 100 for the current page.
  int Progress() const { return progress_; }
  void EvaluateJS(const std::string& js);

  // What the plug-in was given.
  int initializations() const { return initializations_; }
  const WebViewOptions& options() const { return options_; }
  const WebViewMargins& margins() const { return margins_; }
  int textZoom() const { return textZoom_; }
  bool visible() const { return visible_; }
  const std::vector<std::string>& loadedUrls() const { return loads_; }
  const std::vector<std::string>& evaluatedScripts() const { return scripts_; }
  int reloads() const { return reloads_; }

  // Tests: events of the page, delivered in a later frame.
  void SendFromPage(const std::string& text);
  void RaiseError(const std::string& text);
  void RaiseHttpError(const std::string& text);
  void Hook(const std::string& url);

  // The pages' answers, shared by every web view of the shell context.
  static WebViewScript& Script();

 protected:
  void Update() override;

 private:
  struct Event {
    WebViewCallback WebViewCallbacks::*callback;
    std::string text;
    int progress = -1;  // -1: unchanged
  };
  void Queue(WebViewCallback WebViewCallbacks::*callback, std::string text, int progress = -1);

  WebViewCallbacks callbacks_;
  WebViewOptions options_;
  WebViewMargins margins_;
  int initializations_ = 0;
  int textZoom_ = 0;
  bool visible_ = false;
  int progress_ = 0;
  int reloads_ = 0;
  std::vector<std::string> loads_;
  std::vector<std::string> scripts_;
  std::deque<Event> events_;
};

}  // namespace sdk
