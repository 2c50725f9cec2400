#pragma once
// FreeTypeFont: a font file read through FreeType. The advances of every glyph are read once at
// load, so measuring takes no lock; rendering goes through the face under a lock.

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/uikit/Font.h"

namespace uikit {

class FreeTypeFont : public Font {
 public:
  // None when the file does not open as a scalable font (logged). The glyphs the font lacks come
  // from `fallback` when it has them, their advances in this font's units.
  static std::shared_ptr<FreeTypeFont> Open(const std::string& path,
                                            std::shared_ptr<const FreeTypeFont> fallback = nullptr);
  ~FreeTypeFont() override;

  bool HasGlyph(char32_t codePoint) const override;
  float Advance(char32_t codePoint, int size) const override;
  float LineHeight(int size) const override;
  float Ascent(int size) const override;
  GlyphBitmap Render(char32_t codePoint, int size) const override;

 private:
  struct Face;
  explicit FreeTypeFont(std::unique_ptr<Face> face);
  void ReadAdvances();
  void TakeMissingGlyphsFrom(std::shared_ptr<const FreeTypeFont> fallback);
  // Font units; -1: no glyph.
  int UnitsAdvance(char32_t codePoint) const;

  std::unique_ptr<Face> face_;
  mutable std::mutex renderMutex_;
  float unitsPerEm_ = 1;
  int missingAdvance_ = 0;
  int ascender_ = 0;
  int height_ = 0;
  std::vector<int16_t> bmpAdvances_;  // per BMP code point, -1: no glyph
  std::unordered_map<char32_t, int> astralAdvances_;
  std::shared_ptr<const FreeTypeFont> fallback_;
  std::unordered_set<char32_t> fallbackGlyphs_;  // drawn by fallback_
};

}  // namespace uikit
