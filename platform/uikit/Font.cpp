#include "platform/uikit/Font.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/uikit/FreeTypeFont.h"

namespace uikit {
namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
// Fills the gaps of the DejaVu fonts, among them the merged shadda marks the shaper emits.
constexpr const char* kFallbackFont =
    "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf";

bool IsPlainName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

}  // namespace

std::shared_ptr<const Font> Font::Load(std::string_view name) {
  if (!IsPlainName(name)) return nullptr;
  // Fonts are read-only once loaded; the cache only saves reading a file twice.
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const Font>, std::less<>> loaded;
  std::lock_guard lock(mutex);
  if (auto it = loaded.find(name); it != loaded.end()) return it->second;
  static const std::shared_ptr<const FreeTypeFont> fallback = FreeTypeFont::Open(kFallbackFont);
  std::shared_ptr<const Font> font =
      FreeTypeFont::Open(kFontFolder + std::string(name) + ".ttf", fallback);
  loaded.emplace(std::string(name), font);
  return font;
}

}  // namespace uikit
