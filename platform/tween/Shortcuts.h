#pragma once
// Shortcuts: tweens of the usual properties of engine and user-interface objects, each tied to
// its object as target (dropped silently once the object is destroyed; tween::Kill(object) ends
// them). Each starts from the property's value when the tween first runs. A missing object is
// logged and gives an inactive handle.

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/Slider.h"

namespace tween {

// The y of the local position.
Tween LocalMoveY(const engine::Ref<engine::Transform>& transform, float end_y, float duration);
// The y of the anchored position (layout rectangles).
Tween AnchorPosY(const engine::Ref<engine::Transform>& transform, float end_y, float duration);
// The local scale, to `end` on all three axes.
Tween Scale(const engine::Ref<engine::Transform>& transform, float end, float duration);
// The alpha of a canvas group.
Tween Fade(const engine::Ref<uikit::CanvasGroup>& group, float end, float duration);
// The value of a slider.
Tween Value(const engine::Ref<uikit::Slider>& slider, float end, float duration);

}  // namespace tween
