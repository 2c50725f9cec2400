/*
 * Imitates a web view by turning page loads, bridge scripts and test calls into queued events. An
 * Update takes at most one event, applies its progress and calls the matching callback, so no
 * callback runs during the call that caused it. How a page answers comes from the script shared by
 * the shell context and is read when the load is requested.
 */
#include "platform/sdk/WebViewObject.h"

#include <optional>
#include <string_view>
#include <utility>

#include "platform/base/ShellContext.h"

namespace sdk {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\n'))
    text.remove_prefix(1);
  // Semicolons go only from the end: "Bridge.call('a');" becomes "Bridge.call('a')", which then
  // passes the check for the closing bracket.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == ';'))
    text.remove_suffix(1);
  return text;
}

// The text a bridge call sends: string literals and navigator.userAgent joined by '+'; nothing
// for any other script.
std::optional<std::string> BridgeText(std::string_view js, const std::string& userAgent) {
  constexpr std::string_view kCall = "Bridge.call(";
  js = Trimmed(js);
  if (!js.starts_with(kCall) || !js.ends_with(")")) return std::nullopt;
  // The prefix ends in '(' and the text in ')', so the two cannot overlap and the length cannot
  // fall below zero.
  std::string_view rest = js.substr(kCall.size(), js.size() - kCall.size() - 1);
  std::string text;
  while (!rest.empty()) {
    const size_t plus = rest.find('+');
    const std::string_view term = Trimmed(rest.substr(0, plus));
    if (term == "navigator.userAgent") {
      text += userAgent;
    } else if (term.size() >= 2 && (term.front() == '\'' || term.front() == '"') &&
               term.back() == term.front()) {
      // The size check keeps a lone quote from counting as both ends; '' is valid and adds
      // nothing.
      text += term.substr(1, term.size() - 2);
    } else {
      return std::nullopt;
    }
    rest = plus == std::string_view::npos ? std::string_view() : rest.substr(plus + 1);
  }
  return text;
}

}  // namespace

WebViewScript& WebViewObject::Script() {
  return base::ShellContext::Current().Get<WebViewScript>();
}

void WebViewObject::Init(WebViewCallbacks callbacks, WebViewOptions options) {
  callbacks_ = std::move(callbacks);
  options_ = std::move(options);
  ++initializations_;
}

void WebViewObject::SetMargins(int left, int top, int right, int bottom, bool relative) {
  margins_ = {left, top, right, bottom, relative};
}

void WebViewObject::SetTextZoom(int percent) {
  textZoom_ = percent;
}

void WebViewObject::SetVisibility(bool visible) {
  visible_ = visible;
}

void WebViewObject::LoadURL(const std::string& url) {
  loads_.push_back(url);
  progress_ = 0;
  const auto found = Script().pages.find(url);
  const WebPage page = found == Script().pages.end() ? WebPage{} : found->second;
  // With one redirect and no error, progress goes from 0 to 10, 50 and 100, one event per frame.
  Queue(&WebViewCallbacks::started, url, 10);
  for (const std::string& redirect : page.redirects)
    Queue(&WebViewCallbacks::started, redirect, 50);
  if (!page.error.empty()) {
    // The load ends without a loaded event, so progress stays at the 10 or 50 of the last start.
    Queue(&WebViewCallbacks::error, page.error);
    return;
  }
  // An HTTP error does not stop the load: status 404 sends "404", then loaded follows.
  if (page.httpStatus >= 400) Queue(&WebViewCallbacks::httpError, std::to_string(page.httpStatus));
  const std::string& last = page.redirects.empty() ? url : page.redirects.back();
  Queue(&WebViewCallbacks::loaded, last, 100);
}

void WebViewObject::Reload() {
  ++reloads_;
  // The copy is needed: LoadURL appends to loads_, which may move its strings while url is still
  // in use.
  if (!loads_.empty()) LoadURL(std::string(loads_.back()));
}

void WebViewObject::EvaluateJS(const std::string& js) {
  scripts_.push_back(js);
  if (auto text = BridgeText(js, Script().userAgent)) Queue(&WebViewCallbacks::message, *text);
}

void WebViewObject::SendFromPage(const std::string& text) {
  Queue(&WebViewCallbacks::message, text);
}

void WebViewObject::RaiseError(const std::string& text) {
  Queue(&WebViewCallbacks::error, text);
}

void WebViewObject::RaiseHttpError(const std::string& text) {
  Queue(&WebViewCallbacks::httpError, text);
}

void WebViewObject::Hook(const std::string& url) {
  Queue(&WebViewCallbacks::hooked, url);
}

void WebViewObject::Queue(WebViewCallback WebViewCallbacks::*callback, std::string text,
                          int progress) {
  // The member pointer is kept, not the function, so after another Init waiting events go to the
  // new callbacks.
  events_.push_back({callback, std::move(text), progress});
}

void WebViewObject::Update() {
  if (events_.empty()) return;
  Event event = std::move(events_.front());
  // Removed before the callback runs, as that may queue more; an event whose callback is unset
  // still uses up its frame.
  events_.pop_front();
  if (event.progress >= 0) progress_ = event.progress;
  // A copy: the callback may initialise the web view again, replacing the callbacks.
  const WebViewCallback callback = callbacks_.*event.callback;
  if (callback) callback(event.text);
}

}  // namespace sdk
