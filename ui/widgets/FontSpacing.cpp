#include "ui/widgets/FontSpacing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/device/Debug.h"
#include "platform/uikit/Text.h"
#include "ui/widgets/Line.h"

namespace HotScript {
namespace {

bool IsZero(const engine::Vector3& v) {
  return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f;
}

// Stream vertex j is quad vertex 4q + r for r = 0, 1, 2 and 4q + 3 for r = 4; r = 3 and r = 5
// repeat corners of the second triangle and are not written back.
void Store(uikit::VertexHelper& vh, const uikit::UIVertex& vertex, int64_t j) {
  const int64_t q = j / 6, r = j % 6;
  if (r <= 2) vh.SetUIVertex(vertex, static_cast<int>(4 * q + r));
  if (r == 4) vh.SetUIVertex(vertex, static_cast<int>(4 * q + 3));
}

std::vector<Line> Lines(const std::u16string& text) {
  std::vector<size_t> lengths;
  size_t start = 0;
  for (size_t at = text.find(u'\n'); at != std::u16string::npos; at = text.find(u'\n', start)) {
    lengths.push_back(at - start);
    start = at + 1;
  }
  lengths.push_back(text.size() - start);
  std::vector<Line> lines;
  for (size_t i = 0; i < lengths.size(); ++i) {
    const int64_t length = static_cast<int64_t>(lengths[i]);
    if (i == 0) {
      lines.emplace_back(0, length + 1);  // the line feed, or one more for a single line
    } else {
      const int64_t begin = lines.back().EndVertexIndex() + 1;
      lines.emplace_back(begin, i + 1 < lengths.size() ? length + 1 : length);
    }
  }
  return lines;
}

enum class Column { Left, Center, Right };

Column ColumnOf(uikit::TextAnchor anchor) {
  switch (anchor) {
    case uikit::TextAnchor::UpperCenter:
    case uikit::TextAnchor::MiddleCenter:
    case uikit::TextAnchor::LowerCenter:
      return Column::Center;
    case uikit::TextAnchor::UpperRight:
    case uikit::TextAnchor::MiddleRight:
    case uikit::TextAnchor::LowerRight:
      return Column::Right;
    default:
      return Column::Left;
  }
}

}  // namespace

void FontSpacing::ModifyMesh(uikit::VertexHelper& vh) {
  if (!IsActive() || vh.currentVertCount() == 0) return;
  auto text = GetComponent<uikit::Text>();
  if (!text) {
    engine::Debug::LogError("Missing Text component");
    return;
  }
  std::vector<uikit::UIVertex> stream;
  vh.GetUIVertexStream(stream);
  const int64_t size = static_cast<int64_t>(stream.size());
  const Column column = ColumnOf(text->alignment());
  for (const Line& line : Lines(text->text())) {
    const int64_t first = std::max<int64_t>(line.StartVertexIndex(), 0);
    const int64_t last = std::min(line.EndVertexIndex(), size - 1);
    engine::Vector3 firstOld, lastOld, firstNew, lastNew;
    for (int64_t j = first; j <= last; ++j) {
      uikit::UIVertex vertex = stream[j];
      if (IsZero(firstOld)) firstOld = vertex.position;
      lastOld = vertex.position;
      vertex.position.x += _textSpacing * static_cast<float>((j - line.StartVertexIndex()) / 6);
      if (IsZero(firstNew)) firstNew = vertex.position;
      lastNew = vertex.position;
      stream[j] = vertex;
      Store(vh, vertex, j);
    }
    engine::Vector3 shift;
    if (column == Column::Center) {
      shift = {(firstOld.x + lastOld.x - firstNew.x - lastNew.x) / 2,
               (firstOld.y + lastOld.y - firstNew.y - lastNew.y) / 2,
               (firstOld.z + lastOld.z - firstNew.z - lastNew.z) / 2};
    } else if (column == Column::Right) {
      shift = {lastOld.x - lastNew.x, lastOld.y - lastNew.y, lastOld.z - lastNew.z};
    } else {
      continue;
    }
    for (int64_t j = first; j <= last; ++j) {
      stream[j].position.x += shift.x;
      stream[j].position.y += shift.y;
      stream[j].position.z += shift.z;
      Store(vh, stream[j], j);
    }
  }
}

}  // namespace HotScript
