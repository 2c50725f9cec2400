#include "platform/uikit/VertexHelper.h"

namespace uikit {

void VertexHelper::Clear() {
  vertices_.clear();
  indices_.clear();
}

void VertexHelper::AddTriangle(int a, int b, int c) {
  const int count = currentVertCount();
  for (int index : {a, b, c}) {
    if (index < 0 || index >= count) return;
  }
  indices_.insert(indices_.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
  const int first = currentVertCount();
  for (const UIVertex& vertex : quad)
    AddVert(vertex);
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
  if (i >= 0 && i < currentVertCount()) vertex = vertices_[i];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
  if (i >= 0 && i < currentVertCount()) vertices_[i] = vertex;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (int index : indices_)
    stream.push_back(vertices_[index]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  const int first = currentVertCount();
  vertices_.insert(vertices_.end(), stream.begin(), stream.end());
  for (int i = 0; i + 2 < static_cast<int>(stream.size()); i += 3)
    indices_.insert(indices_.end(), {first + i, first + i + 1, first + i + 2});
}

}  // namespace uikit
