#pragma once
// VertexHelper: the mesh builder a graphic fills and its mesh effects change: vertices and the
// triangles over them.

#include <vector>

#include "platform/uikit/UIVertex.h"

namespace uikit {

class VertexHelper {
 public:
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }
  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

  void Clear();
  void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
  // Indices outside the vertices are ignored.
  void AddTriangle(int a, int b, int c);
  // Four corners in order; two triangles (0, 1, 2) and (2, 3, 0).
  void AddUIVertexQuad(const UIVertex (&quad)[4]);
  // Out-of-range indices leave the vertex untouched.
  void PopulateUIVertex(UIVertex& vertex, int i) const;
  void SetUIVertex(const UIVertex& vertex, int i);

  // Three vertices per triangle, in triangle order.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  // Replaces nothing: appends the stream's vertices and one triangle per three of them.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace uikit
