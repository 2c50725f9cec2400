#pragma once
// ModifiedShadow: a shadow effect whose mesh change is left to ModifyVertices, over the mesh's
// triangle stream (three vertices per triangle) in a list borrowed from the shared pool.

#include <vector>

#include "platform/uikit/Shadow.h"
#include "platform/uikit/UIVertex.h"
#include "platform/uikit/VertexHelper.h"

class ModifiedShadow : public uikit::Shadow {
 public:
  void ModifyMesh(uikit::VertexHelper& vh) override;
  virtual void ModifyVertices(std::vector<uikit::UIVertex>& /*verts*/) {}
};
