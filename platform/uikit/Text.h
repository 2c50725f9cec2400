#pragma once
// Text: a UTF-16 text shown in its object's rectangle (the transform's sizeDelta) with the colour
// of its graphic and its layout settings.

#include <string>
#include <utility>

#include "platform/uikit/Graphic.h"
#include "platform/uikit/TextSettings.h"

namespace uikit {

class Text : public Graphic {
 public:
  const std::u16string& text() const { return text_; }
  void SetText(std::u16string text) { text_ = std::move(text); }

  const TextSettings& settings() const { return settings_; }
  void SetSettings(const TextSettings& settings) { settings_ = settings; }

 private:
  std::u16string text_;
  TextSettings settings_;
};

}  // namespace uikit
