#include "ui/widgets/SafeAreaLayout.h"

#include "platform/engine/Transform.h"
#include "platform/uikit/RectLayout.h"
#include "ui/widgets/NotchOffset.h"

void UPercentPosY::Start() {
  if (auto offset = NotchOffset(*this)) transform()->localPosition.y -= *offset;
}

void UTopPosY::Start() {
  auto offset = NotchOffset(*this);
  if (!offset) return;
  engine::Transform& rect = *transform();
  const float anchoredY = rect.anchoredPosition.y;
  const float height = uikit::RectOf(rect).height;
  uikit::SetInsetAndSizeFromParentEdge(rect, uikit::Edge::Top, *offset - anchoredY, height);
}
