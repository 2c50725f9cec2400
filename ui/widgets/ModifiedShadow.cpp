#include "ui/widgets/ModifiedShadow.h"

#include <utility>

#include "framework/ListPool.h"

void ModifiedShadow::ModifyMesh(uikit::VertexHelper& vh) {
  if (!IsActive()) return;
  auto list = ListPool<uikit::UIVertex>::Get();
  vh.GetUIVertexStream(*list);
  ModifyVertices(*list);
  vh.Clear();
  vh.AddUIVertexTriangleStream(*list);
  ListPool<uikit::UIVertex>::Release(std::move(list));
}
