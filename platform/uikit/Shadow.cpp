#include "platform/uikit/Shadow.h"

#include <algorithm>

namespace uikit {

void Shadow::ModifyMesh(VertexHelper& vh) {
  if (!IsActive()) return;
  std::vector<UIVertex> verts;
  vh.GetUIVertexStream(verts);
  ApplyShadow(verts, Color32::From(effectColor), 0, static_cast<int>(verts.size()),
              effectDistance.x, effectDistance.y);
  vh.Clear();
  vh.AddUIVertexTriangleStream(verts);
}

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x,
                         float y) const {
  const int size = static_cast<int>(verts.size());
  start = std::clamp(start, 0, size);
  end = std::clamp(end, start, size);
  for (int i = start; i < end; ++i) {
    UIVertex vertex = verts[i];
    verts.push_back(vertex);
    vertex.position.x += x;
    vertex.position.y += y;
    Color32 painted = color;
    if (useGraphicAlpha) painted.a = static_cast<uint8_t>(painted.a * vertex.color.a / 255);
    vertex.color = painted;
    verts[i] = vertex;
  }
}

}  // namespace uikit
