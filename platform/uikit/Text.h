#pragma once
// Text: a UTF-16 text shown in its object's rectangle (the transform's sizeDelta) with the colour
// of its graphic and its layout settings, laid out by a text generator with its font: the one set
// on it, else the installed font its settings name.

#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "platform/device/Geometry.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Graphic.h"
#include "platform/uikit/TextGenerator.h"
#include "platform/uikit/TextSettings.h"

namespace uikit {

class Text : public Graphic {
 public:
  const std::u16string& text() const { return text_; }
  void SetText(std::u16string text) { text_ = std::move(text); }

  const TextSettings& settings() const { return settings_; }
  void SetSettings(const TextSettings& settings) { settings_ = settings; }
  int fontSize() const { return settings_.fontSize; }
  TextAnchor alignment() const { return settings_.alignment; }

  std::shared_ptr<const Font> font() const;
  // A font of its own (tests use fixed metrics); none: the installed font named by the settings.
  void SetFont(std::shared_ptr<const Font> font) { font_ = std::move(font); }

  // Layout units per local unit (the canvas's scale); values that are not above 0 are ignored.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float pixelsPerUnit) {
    if (pixelsPerUnit > 0 && pixelsPerUnit < std::numeric_limits<float>::infinity())
      pixelsPerUnit_ = pixelsPerUnit;
  }

  // The rectangle's size in local units.
  engine::Vector2 rectSize() const;
  TextGenerationSettings GetGenerationSettings(engine::Vector2 extents) const;

  // The widest line of the text without wrapping, in local units.
  float preferredWidth() const;
  // The height of the text wrapped at the rectangle's width, in local units.
  float preferredHeight() const;

  // The generator laid out afresh for the current text, settings and rectangle.
  const TextGenerator& cachedTextGenerator();

 protected:
  // One quad per laid-out code unit, in local units.
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::u16string text_;
  TextSettings settings_;
  std::shared_ptr<const Font> font_;
  // The installed font last looked up, and its name.
  mutable std::shared_ptr<const Font> loaded_;
  mutable std::string loadedName_;
  mutable bool looked_ = false;
  float pixelsPerUnit_ = 1;
  TextGenerator generator_;
};

}  // namespace uikit
