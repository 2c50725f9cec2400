#pragma once
// Shadow: the toolkit's drop-shadow effect; one copy of the mesh moved by the effect distance and
// painted in the effect colour, drawn below the mesh.

#include <vector>

#include "platform/device/Geometry.h"
#include "platform/uikit/BaseMeshEffect.h"
#include "platform/uikit/Color.h"

namespace uikit {

class Shadow : public BaseMeshEffect {
 public:
  void ModifyMesh(VertexHelper& vh) override;

  Color effectColor{0, 0, 0, 0.5f};
  engine::Vector2 effectDistance{1, -1};
  bool useGraphicAlpha = true;

 protected:
  // The shadow step: appends a copy of verts[start, end) to the list and turns that range into the
  // shadow, moved by (x, y) and painted in `color` (its alpha times the vertex's own alpha when
  // useGraphicAlpha). The range is clamped to the list.
  void ApplyShadow(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x,
                   float y) const;
};

}  // namespace uikit
