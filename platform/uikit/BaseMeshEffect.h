#pragma once
// BaseMeshEffect: a component that changes the mesh of the graphic on its object each time the
// graphic rebuilds it (Graphic::Rebuild calls every active one in component order).

#include "platform/engine/Behaviour.h"
#include "platform/uikit/VertexHelper.h"

namespace uikit {

class BaseMeshEffect : public engine::Behaviour {
 public:
  virtual void ModifyMesh(VertexHelper& vh) = 0;
  bool IsActive() const { return isActiveAndEnabled(); }
};

}  // namespace uikit
