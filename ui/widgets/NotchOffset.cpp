#include "ui/widgets/NotchOffset.h"

#include <cmath>
#include <string>

#include "platform/base/Fail.h"
#include "platform/device/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/uikit/CanvasScaler.h"

namespace {

engine::Ref<uikit::CanvasScaler> NearestCanvasScaler(const engine::Component& component) {
  for (engine::Ref<engine::Transform> at = component.transform(); at; at = at->parent()) {
    if (auto scaler = at->GetComponent<uikit::CanvasScaler>()) return scaler;
  }
  return nullptr;
}

}  // namespace

float SafeAreaFactor(int screenWidth, int screenHeight, engine::Vector2 referenceResolution) {
  if (screenWidth <= 0) return 0;
  const int q = screenHeight / screenWidth;
  return static_cast<float>(q) /
         ((referenceResolution.y - kNotchReferencePixels) / referenceResolution.x);
}

std::optional<float> NotchOffset(const engine::Component& component) {
  const int height = engine::Screen::height();
  if (engine::Screen::safeArea().height >= static_cast<float>(height)) return std::nullopt;
  auto scaler = NearestCanvasScaler(component);
  FAIL_COND_V_MSG(!scaler, std::nullopt,
                  "no canvas scaler on \"" + component.gameObject()->name() + "\" or above it");
  const float factor = SafeAreaFactor(engine::Screen::width(), height, scaler->referenceResolution);
  const float offset = kNotchReferencePixels / factor;
  if (factor == 0 || !std::isfinite(offset)) return std::nullopt;
  return offset;
}
