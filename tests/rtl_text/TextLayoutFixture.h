#pragma once
// A text component on a fresh engine with fixed metrics: every glyph and the font size are 10
// units, so a box of n glyphs is 10 n wide.

#include <memory>
#include <string>

#include "framework/Utils.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/uikit/Text.h"
#include "tests/support/EngineFixture.h"

namespace rtl_text_test {

class TextLayoutFixture : public testsupport::EngineFixture {
 protected:
  static constexpr float kGlyph = 10;

  engine::Ref<uikit::Text> MakeText(float boxGlyphs, std::u16string content = u"") {
    auto object = engine::SceneObject::Create("label");
    object->transform()->sizeDelta = {boxGlyphs * kGlyph, 55};
    auto text = object->AddComponent<uikit::Text>();
    text->SetFont(std::make_shared<uikit::FixedMetricsFont>());
    uikit::TextSettings settings;
    settings.fontSize = static_cast<int>(kGlyph);
    text->SetSettings(settings);
    text->SetText(std::move(content));
    return text;
  }

  // The fixed-height layout of `source` in a box `boxGlyphs` wide.
  std::u16string Layout(const std::u16string& source, float boxGlyphs, bool digits = false) {
    auto text = MakeText(boxGlyphs);
    Utils::AutoTypeSetTextComponentFixedHeightOnlyAr(*text, source, digits);
    return text->text();
  }
};

}  // namespace rtl_text_test
