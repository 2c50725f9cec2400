/*
 * Computes rectangles from anchors, pins them to a parent edge, and projects screen points onto
 * their plane. Sizes depend on the whole chain of parents, which RectOf climbs on every call.
 */
#include "platform/uikit/RectLayout.h"

#include <cmath>

namespace uikit {

engine::Rect RectOf(const engine::Transform& transform) {
  engine::Vector2 size = transform.sizeDelta;
  if (engine::Ref<engine::Transform> parent = transform.parent()) {
    engine::Rect outer = RectOf(*parent);
    // Anchors at 0.25 and 0.75 in a parent 800 wide add 400 to sizeDelta; equal anchors add
    // nothing.
    size.x += outer.width * (transform.anchorMax.x - transform.anchorMin.x);
    size.y += outer.height * (transform.anchorMax.y - transform.anchorMin.y);
  }
  // The origin is the pivot: width 100 with pivot 0.5 gives x = -50.
  return {-transform.pivot.x * size.x, -transform.pivot.y * size.y, size.x, size.y};
}

void SetInsetAndSizeFromParentEdge(engine::Transform& transform, Edge edge, float inset,
                                   float size) {
  const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
  const bool far_edge = edge == Edge::Top || edge == Edge::Right;
  transform.anchorMin[axis] = transform.anchorMax[axis] = far_edge ? 1.0f : 0.0f;
  transform.sizeDelta[axis] = size;
  const float pivot = transform.pivot[axis];
  // For inset 10, size 100 and pivot 0.5 the pivot lies 60 from the edge: +60 at a near edge, -60
  // at a far one.
  transform.anchoredPosition[axis] = far_edge ? -inset - size * (1 - pivot) : inset + size * pivot;
}

std::optional<engine::Vector3> ScreenPointToWorldPointInRectangle(const engine::Transform& rect,
                                                                  engine::Vector2 screenPoint) {
  const engine::Vector3 normal = rect.rotation() * engine::Vector3{0, 0, -1};
  const engine::Vector3 origin{screenPoint.x, screenPoint.y, 0};
  const engine::Vector3 direction{0, 0, 1};
  const float facing = engine::Vector3::Dot(direction, normal);
  // Seen edge-on, the plane has no single meeting point, and the division below would blow up.
  if (std::abs(facing) < 1e-6f) return std::nullopt;
  // May be negative: a plane behind z = 0 still gives a point.
  const float distance = engine::Vector3::Dot(rect.position() - origin, normal) / facing;
  return origin + direction * distance;
}

}  // namespace uikit
