#pragma once
// TextGenerator: lays a UTF-16 text out in a box. Every code unit advances by its glyph (a
// surrogate pair by its code point, on the high unit; controls and lone surrogates by nothing)
// and gets one quad of four vertices (top-left, top-right, bottom-right, bottom-left) spanning its
// advance and its line. Lines break at "\n" and, when wrapping, after the last space that keeps a
// line inside the box; a word wider than the box breaks between code units (never inside a
// surrogate pair), and a line always takes at least one code unit.
//
// No font, a font size of 0 or below, a wrapping box of width 0 or below, and lines below a
// truncating box lay out to nothing.

#include <string_view>
#include <vector>

#include "platform/uikit/TextGenerationSettings.h"
#include "platform/uikit/UIVertex.h"

namespace uikit {

class TextGenerator {
 public:
  // Lays the text out; false (and an empty result) when nothing can be laid out.
  bool Populate(std::u16string_view text, const TextGenerationSettings& settings);

  // The pen after laying `text` out on one line from `pen` (no breaks, no alignment): the width of
  // a text without line feeds, and of a line grown piece by piece, exactly as measured whole.
  static float Advance(std::u16string_view text, const TextGenerationSettings& settings,
                       float pen = 0);
  // The widest line without wrapping, whatever the box.
  static float GetPreferredWidth(std::u16string_view text, const TextGenerationSettings& settings);
  // The height of all lines, wrapped at the box width when the settings wrap and the width is
  // above 0.
  static float GetPreferredHeight(std::u16string_view text, const TextGenerationSettings& settings);
  // GetPreferredHeight of a text that lays out to `lines` lines.
  static float GetHeightOfLines(size_t lines, const TextGenerationSettings& settings);

  const std::vector<UIVertex>& verts() const { return verts_; }
  const std::vector<UICharInfo>& characters() const { return characters_; }
  const std::vector<UILineInfo>& lines() const { return lines_; }
  int characterCount() const { return static_cast<int>(characters_.size()); }
  int lineCount() const { return static_cast<int>(lines_.size()); }

 private:
  void Clear();

  std::vector<UIVertex> verts_;
  std::vector<UICharInfo> characters_;
  std::vector<UILineInfo> lines_;
};

}  // namespace uikit
