#include "ui/widgets/OutLineTest.h"

void OutLineTest::ModifyVertices(std::vector<uikit::UIVertex>& verts) {
  if (!IsActive()) return;
  const size_t count = verts.size();
  // The eight rounds append without growing the list.
  if (verts.capacity() < 9 * count) verts.reserve(9 * count);
  const uikit::Color32 color = uikit::Color32::From(effectColor);
  const int n = static_cast<int>(count);
  int start = 0;
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      if (i == 0 && j == 0) continue;
      ApplyShadow(verts, color, start, start + n, effectDistance.x * i, effectDistance.y * j);
      start += n;
    }
  }
}
