#pragma once
// OutLineTest: a full outline, eight shadow copies of the mesh around it (one per neighbouring
// direction, the effect distance apart), drawn below the untouched mesh.

#include <vector>

#include "ui/widgets/ModifiedShadow.h"

class OutLineTest : public ModifiedShadow {
 public:
  void ModifyVertices(std::vector<uikit::UIVertex>& verts) override;
};
