#include "services/webview/WebViewSetup.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Fail.h"
#include "platform/device/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/PathUtil.h"
#include "platform/uikit/CanvasScaler.h"
#include "ui/widgets/NotchOffset.h"

namespace webview {
namespace {

bool HasNotch() {
  return engine::Screen::safeArea().height < static_cast<float>(engine::Screen::height());
}

engine::Ref<uikit::CanvasScaler> CanvasScaler() {
  auto canvas = engine::SceneObject::Find("Canvas");
  for (engine::Ref<engine::Transform> at = canvas ? canvas->transform() : nullptr; at;
       at = at->parent()) {
    if (auto scaler = at->GetComponent<uikit::CanvasScaler>()) return scaler;
  }
  return nullptr;
}

int ExtraTop(float factor) {
  if (!HasNotch()) return 0;
  const float offset = kNotchReferencePixels / factor;
  if (!(factor > 0) || !std::isfinite(offset)) return 0;
  return static_cast<int>(std::min(offset, static_cast<float>(engine::Screen::height())));
}

}  // namespace

float NotchFactor() {
  if (!HasNotch()) return 1;
  auto scaler = CanvasScaler();
  FAIL_COND_V_MSG(!scaler, 0, "web view: no canvas scaler on the active \"Canvas\" or above it");
  return SafeAreaFactor(engine::Screen::width(), engine::Screen::height(),
                        scaler->referenceResolution);
}

void Present(sdk::WebViewObject& view, const WebViewMarginRect& rect, float factor) {
  view.SetMargins(rect.left, rect.top + ExtraTop(factor), rect.right, rect.bottom);
  view.SetTextZoom(100);
  view.SetVisibility(true);
}

sdk::WebViewOptions PluginOptions() {
  sdk::WebViewOptions options;
  options.transparent = false;
  options.zoom = true;
  options.userAgent = "";
  options.radius = 0;
  options.androidForceDarkMode = 0;
  options.enableWKWebView = true;
  options.wkContentMode = 0;
  options.wkAllowsLinkPreview = true;
  options.wkAllowsBackForwardNavigationGestures = true;
  options.separated = false;
  return options;
}

engine::Ref<sdk::WebViewObject> CreateWebView() {
  return engine::SceneObject::Create("WebViewObject")->AddComponent<sdk::WebViewObject>();
}

std::string ForLog(std::string_view url) {
  return std::string(url.substr(0, url.find_first_of("?#")));
}

bool IsRemoteUrl(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

bool IsLocalPageName(std::string_view name) {
  if (name.empty()) return false;
  for (size_t start = 0;;) {
    const size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash - start);
    if (!engine::IsPlainFileName(part) || part.find(':') != std::string_view::npos) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string EscapeBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ') {
      out += "%20";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace webview
