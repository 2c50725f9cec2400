#include "platform/uikit/Text.h"

#include "platform/engine/Transform.h"

namespace uikit {

std::shared_ptr<const Font> Text::font() const {
  if (font_) return font_;
  if (!looked_ || loadedName_ != settings_.font) {
    loaded_ = Font::Load(settings_.font);
    loadedName_ = settings_.font;
    looked_ = true;
  }
  return loaded_;
}

engine::Vector2 Text::rectSize() const {
  auto rect = transform();
  if (!rect) return {};
  return rect->sizeDelta;
}

TextGenerationSettings Text::GetGenerationSettings(engine::Vector2 extents) const {
  TextGenerationSettings settings;
  settings.font = font();
  settings.fontSize = settings_.fontSize;
  settings.lineSpacing = settings_.lineSpacing;
  settings.textAnchor = settings_.alignment;
  settings.horizontalOverflow = settings_.horizontalOverflow;
  settings.verticalOverflow = settings_.verticalOverflow;
  settings.generationExtents = extents;
  settings.color = Color32::From(color());
  return settings;
}

float Text::preferredWidth() const {
  return TextGenerator::GetPreferredWidth(text_, GetGenerationSettings({})) / pixelsPerUnit_;
}

float Text::preferredHeight() const {
  return TextGenerator::GetPreferredHeight(
             text_, GetGenerationSettings({rectSize().x * pixelsPerUnit_, 0})) /
         pixelsPerUnit_;
}

const TextGenerator& Text::cachedTextGenerator() {
  const engine::Vector2 size = rectSize();
  generator_.Populate(text_,
                      GetGenerationSettings({size.x * pixelsPerUnit_, size.y * pixelsPerUnit_}));
  return generator_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  const std::vector<UIVertex>& verts = cachedTextGenerator().verts();
  for (size_t i = 0; i + 3 < verts.size(); i += 4) {
    UIVertex quad[4] = {verts[i], verts[i + 1], verts[i + 2], verts[i + 3]};
    for (UIVertex& vertex : quad) {
      vertex.position.x /= pixelsPerUnit_;
      vertex.position.y /= pixelsPerUnit_;
    }
    vh.AddUIVertexQuad(quad);
  }
}

}  // namespace uikit
