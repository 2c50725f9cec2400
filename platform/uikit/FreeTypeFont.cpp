/*
 * Loads a scalable font through FreeType and serves its metrics and glyph bitmaps. Open reads the
 * advances into tables in font units and then fills the gaps from the fallback, which needs both
 * fonts' tables complete. Measuring afterwards only reads those tables, while Render works on the
 * shared face under a mutex.
 */
#include "platform/uikit/FreeTypeFont.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "platform/base/Fail.h"

namespace uikit {

// Owns the FreeType handles. The face goes first, because FT_Done_FreeType also frees the
// library's faces; either handle may be null after a failed Open.
struct FreeTypeFont::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::shared_ptr<FreeTypeFont> FreeTypeFont::Open(const std::string& path,
                                                 std::shared_ptr<const FreeTypeFont> fallback) {
  auto face = std::make_unique<Face>();
  // Each step runs only if the one before succeeded; on failure the Face destructor releases
  // whatever was opened.
  FAIL_COND_V_MSG(FT_Init_FreeType(&face->library) != 0 ||
                      FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0 ||
                      !FT_IS_SCALABLE(face->face),
                  nullptr, "font not loaded: " + path);
  std::shared_ptr<FreeTypeFont> font(new FreeTypeFont(std::move(face)));
  font->ReadAdvances();
  if (fallback) font->TakeMissingGlyphsFrom(std::move(fallback));
  return font;
}

FreeTypeFont::FreeTypeFont(std::unique_ptr<Face> face) : face_(std::move(face)) {}
FreeTypeFont::~FreeTypeFont() = default;

void FreeTypeFont::ReadAdvances() {
  FT_Face face = face_->face;
  unitsPerEm_ = face->units_per_EM > 0 ? face->units_per_EM : 1;
  ascender_ = face->ascender;
  height_ = face->height;
  bmpAdvances_.assign(0x10000, -1);
  FT_Fixed advance = 0;
  // Glyph index 0 is the font's missing-glyph box. FT_LOAD_NO_SCALE gives advances in font units,
  // independent of any pixel size.
  if (FT_Get_Advance(face, 0, FT_LOAD_NO_SCALE, &advance) == 0)
    missingAdvance_ = static_cast<int>(advance);
  FT_UInt glyph = 0;
  // FreeType reports the end of the character map by setting the glyph index to 0.
  for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
       code = FT_Get_Next_Char(face, code, &glyph)) {
    if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) continue;
    if (code < 0x10000) {
      bmpAdvances_[code] = static_cast<int16_t>(advance);
    } else {
      astralAdvances_[static_cast<char32_t>(code)] = static_cast<int>(advance);
    }
  }
}

void FreeTypeFont::TakeMissingGlyphsFrom(std::shared_ptr<const FreeTypeFont> fallback) {
  const auto inOurUnits = [&](int units) {
    // An advance of 500 in a 1000-unit fallback becomes 1024 in a 2048-unit font. The clamp keeps
    // the result within int16_t and away from -1, which marks a missing glyph.
    const float scaled = std::round(units * unitsPerEm_ / fallback->unitsPerEm_);
    return static_cast<int16_t>(std::clamp(scaled, 0.0f, 32767.0f));
  };
  for (char32_t code = 0; code < bmpAdvances_.size(); ++code) {
    if (bmpAdvances_[code] >= 0 || fallback->bmpAdvances_[code] < 0) continue;
    bmpAdvances_[code] = inOurUnits(fallback->bmpAdvances_[code]);
    fallbackGlyphs_.insert(code);
  }
  for (const auto& [code, units] : fallback->astralAdvances_) {
    // emplace leaves an existing entry alone, so the font's own glyph wins and only the added ones
    // are marked for the fallback.
    if (astralAdvances_.emplace(code, inOurUnits(units)).second) fallbackGlyphs_.insert(code);
  }
  // Moved last, since the loops and inOurUnits read through the parameter.
  fallback_ = std::move(fallback);
}

int FreeTypeFont::UnitsAdvance(char32_t codePoint) const {
  if (codePoint < 0x10000) return bmpAdvances_[codePoint];
  auto it = astralAdvances_.find(codePoint);
  return it == astralAdvances_.end() ? -1 : it->second;
}

bool FreeTypeFont::HasGlyph(char32_t codePoint) const {
  return UnitsAdvance(codePoint) >= 0;
}

float FreeTypeFont::Advance(char32_t codePoint, int size) const {
  const int units = UnitsAdvance(codePoint);
  // 1024 units at size 16 with 2048 units per em give 8 pixels.
  return static_cast<float>(units >= 0 ? units : missingAdvance_) * size / unitsPerEm_;
}

float FreeTypeFont::LineHeight(int size) const {
  return height_ * size / unitsPerEm_;
}
float FreeTypeFont::Ascent(int size) const {
  return ascender_ * size / unitsPerEm_;
}

GlyphBitmap FreeTypeFont::Render(char32_t codePoint, int size) const {
  // Decided before locking: the fallback locks its own mutex, and the set no longer changes once
  // Open has returned.
  if (fallbackGlyphs_.count(codePoint)) return fallback_->Render(codePoint, size);
  GlyphBitmap out;
  if (size <= 0 || size > kMaxRenderSize) return out;
  // Setting the size changes the face, and loading a glyph overwrites its single glyph slot, so
  // the lock is held until the bitmap is copied out.
  std::lock_guard lock(renderMutex_);
  FT_Face face = face_->face;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0 ||
      FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0) {
    return out;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = face->glyph->bitmap_left;
  out.top = face->glyph->bitmap_top;
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  for (int row = 0; row < out.height; ++row) {
    // Source rows are pitch bytes apart, which can be more than the width; the copy packs them
    // without padding.
    const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    std::copy(src, src + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(row) * out.width);
  }
  return out;
}

}  // namespace uikit
