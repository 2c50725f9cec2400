/*
 * Keeps the opacity in range by clamping on every write.
 */
#include "platform/uikit/CanvasGroup.h"

#include "platform/uikit/Clamp.h"

namespace uikit {

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = ClampOrLow(alpha, 0, 1);
}

}  // namespace uikit
