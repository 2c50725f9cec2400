#pragma once
// ICU's Arabic shaping followed by bidi reordering of a right-to-left paragraph with mirroring:
// the reference the shaper is compared with and measured against.

#include <unicode/ubidi.h>
#include <unicode/ushape.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rtl_text_test {

class IcuArabicReference {
 public:
  IcuArabicReference() : bidi_(ubidi_open(), &ubidi_close) {}

  // `shapeOptions` adds to letter shaping (for instance U_SHAPE_DIGITS_EN2AN); an empty result
  // with an error message on stderr means ICU refused the line.
  std::u16string ShapeAndReorder(std::u16string_view line, uint32_t shapeOptions = 0) {
    if (line.empty()) return {};
    const auto length = static_cast<int32_t>(line.size());
    shaped_.resize(line.size());
    reordered_.resize(line.size());
    UErrorCode error = U_ZERO_ERROR;
    const int32_t shapedLength =
        u_shapeArabic(reinterpret_cast<const UChar*>(line.data()), length, shaped_.data(), length,
                      U_SHAPE_LETTERS_SHAPE | shapeOptions, &error);
    ubidi_setPara(bidi_.get(), shaped_.data(), shapedLength, UBIDI_RTL, nullptr, &error);
    const int32_t reorderedLength =
        ubidi_writeReordered(bidi_.get(), reordered_.data(), length, UBIDI_DO_MIRRORING, &error);
    if (U_FAILURE(error)) {
      std::fprintf(stderr, "ICU shaping of a %d-unit line failed: %s\n", length,
                   u_errorName(error));
      return {};
    }
    return {reinterpret_cast<const char16_t*>(reordered_.data()),
            static_cast<size_t>(reorderedLength)};
  }

 private:
  std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi_;
  std::vector<UChar> shaped_;
  std::vector<UChar> reordered_;
};

}  // namespace rtl_text_test
