#pragma once
// Layout rectangles of user-interface objects (the rectangle fields of a Transform) and the screen
// points on them.

#include <optional>

#include "platform/device/Geometry.h"
#include "platform/engine/Transform.h"

namespace uikit {

enum class Edge { Left, Right, Top, Bottom };

// The rectangle in the object's own space, around its pivot: the anchors' span of the parent's
// rectangle plus sizeDelta (a root's rectangle is its sizeDelta).
engine::Rect RectOf(const engine::Transform& transform);

// Anchors the rectangle to one edge of its parent, `inset` away from that edge and `size` long
// across it; the other axis stays.
void SetInsetAndSizeFromParentEdge(engine::Transform& transform, Edge edge, float inset,
                                   float size);

// The world point on the plane of the rectangle under a screen point. Headless canvases are
// screen-space overlays: the point is seen straight along the depth axis, with no camera. None
// when the plane lies along that axis.
std::optional<engine::Vector3> ScreenPointToWorldPointInRectangle(const engine::Transform& rect,
                                                                  engine::Vector2 screenPoint);

}  // namespace uikit
