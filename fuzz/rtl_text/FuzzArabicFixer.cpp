// Fuzz entry of the Arabic shaper. The first byte picks the entry point and its switches, the
// rest is the text as UTF-16 code units (little-endian). Any input must shape without a crash and
// stay within its length bound, never gain U+0000 units, never lose a shown diacritic, and, where
// all of it is shaped, never yield U+FFFF (the removed-letter marker). The wrapping form must give
// the plain form's text, its run spaces in order and each on a space of that text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/rtl_text/ArabicFixer.h"
#include "ui/rtl_text/ArabicFixerTool.h"

namespace {

using Zumrin::ArabicFixer;
using Zumrin::ArabicFixerTool;

std::u16string CodeUnits(const uint8_t* data, size_t size) {
  std::u16string text(size / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  return text;
}

size_t Count(const std::u16string& text, char16_t unit) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), unit));
}

size_t TashkeelCount(const std::u16string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), ArabicFixerTool::IsTashkeel));
}

[[noreturn]] void Fail(const char* what, uint8_t selector, const std::u16string& input,
                       const std::u16string& output) {
  std::fprintf(stderr, "shaper fuzz: %s (selector %u, input %zu code units, output %zu)\n", what,
               selector, input.size(), output.size());
  std::abort();
}

// FixForWrapping against Fix(text, false, useHinduNumbers), which it must equal.
void CheckWrappingForm(uint8_t selector, const std::u16string& text, bool useHinduNumbers,
                       std::u16string& out) {
  std::vector<size_t> runSpaces;
  ArabicFixer::FixForWrapping(text, useHinduNumbers, out, runSpaces);
  if (out != ArabicFixer::Fix(text, false, useHinduNumbers)) {
    Fail("wrapping form differs from the plain form", selector, text, out);
  }
  for (size_t i = 0; i < runSpaces.size(); ++i) {
    if (runSpaces[i] >= out.size() || out[runSpaces[i]] != u' ' ||
        (i > 0 && runSpaces[i] <= runSpaces[i - 1])) {
      Fail("run space out of order or not on a space", selector, text, out);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t selector = data[0];
  const std::u16string text = CodeUnits(data + 1, size - 1);
  const bool showTashkeel = (selector & 0x10) != 0;
  const bool combineTashkeel = (selector & 0x20) != 0;
  const bool useHinduNumbers = (selector & 0x40) != 0;

  std::u16string out;
  size_t bound = 3 * text.size();
  bool marksKept = false;
  // Latin words of the mixed form and colour tags are copied as they are.
  bool allShaped = true;
  switch (selector % 6) {
    case 0:
      out = ArabicFixer::Fix(text);
      break;
    case 1:
      out = ArabicFixer::Fix(text, showTashkeel, useHinduNumbers);
      break;
    case 2:
      out = ArabicFixer::Fix(text, showTashkeel, combineTashkeel, useHinduNumbers);
      marksKept = showTashkeel && !combineTashkeel;
      break;
    case 3:
      // Every word is followed by a space, the last one included.
      out = ArabicFixer::Fix(text, (selector & 0x80) != 0);
      bound += 1;
      allShaped = (selector & 0x80) != 0;
      break;
    case 4:
      // A "*" of the text comes back as an eight-unit closing tag.
      out = ArabicFixer::ArabicWithColor(text);
      bound = 8 * text.size();
      allShaped = false;
      break;
    case 5:
      CheckWrappingForm(selector, text, useHinduNumbers, out);
      break;
  }

  if (out.size() > bound) Fail("output longer than its bound", selector, text, out);
  if (allShaped && Count(out, ArabicFixerTool::kRemovedLetter) != 0) {
    Fail("removed-letter marker in output", selector, text, out);
  }
  if (Count(out, u'\0') > Count(text, u'\0')) {
    Fail("U+0000 added to the output", selector, text, out);
  }
  if (marksKept && TashkeelCount(out) != TashkeelCount(text)) {
    Fail("diacritic lost", selector, text, out);
  }
  return 0;
}
