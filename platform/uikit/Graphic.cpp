/*
 * Builds a mesh in steps: the graphic's own vertices first, then each active effect reworks the
 * result so far.
 */
#include "platform/uikit/Graphic.h"

#include "platform/engine/SceneObject.h"
#include "platform/uikit/BaseMeshEffect.h"

namespace uikit {

void Graphic::Rebuild(VertexHelper& vh) {
  vh.Clear();
  OnPopulateMesh(vh);
  for (const auto& effect : gameObject()->GetComponents<BaseMeshEffect>()) {
    if (effect->IsActive()) effect->ModifyMesh(vh);
  }
}

}  // namespace uikit
