// Runs the fuzz entry over the checked-in corpus and over seeded random inputs built from the
// code units the shaper treats specially (lone surrogates and U+0000 among them).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

// The entry aborts the process when a property is broken, so the tests below call it without
// checking its result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, which the entry accepts and ignores.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ArabicFixerFuzzReplay, CorpusShapesWithinBounds) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FUZZ_CORPUS_DIR)) {
    const std::vector<uint8_t> input = ReadFile(entry.path());
    SCOPED_TRACE(entry.path().filename().string());
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++files;
  }
  // Without this count, an empty corpus folder would pass with nothing tested.
  EXPECT_GT(files, 0) << "no corpus in " << FUZZ_CORPUS_DIR;
}

TEST(ArabicFixerFuzzReplay, SeededRandomInputsShapeWithinBounds) {
  const char16_t interesting[] = {
      0x0000, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xFFFF, 0xFFFE, 0xFEFF, 0x0627, 0x0622,
      0x0623, 0x0625, 0x0644, 0x0628, 0x0629, 0x0621, 0x0649, 0x06A9, 0x064B, 0x064E,
      0x0650, 0x0651, 0x0652, 0x0653, 0xFC60, 0xFC62, 0xFEDD, 0xFEFB, 0xFE8D, u'(',
      u')',   u'[',   u']',   u'<',   u'>',   u'*',   u'#',   u' ',   u'\n',  u'\r',
      u'1',   u'a',   u'A',   u'.',   u'c',   u'o',   u'l',   u'r',   u'{',   u'+'};
  // The fixed seed makes a failing input come up again on the next run with the same standard
  // library.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(interesting)) - 1);
  std::uniform_int_distribution<int> anyUnit(0, 0xFFFF);
  std::uniform_int_distribution<int> length(0, 64);
  std::vector<uint8_t> input;
  for (int n = 0; n < 50000; ++n) {
    // The first byte is the selector; a length of 0 leaves it alone, which tests the empty text.
    input.assign(1, static_cast<uint8_t>(random()));
    for (int units = length(random); units > 0; --units) {
      // About a quarter of the units come from the whole 16-bit range, the rest from the special
      // list.
      const int unit = random() % 4 == 0 ? anyUnit(random) : interesting[pick(random)];
      // Low byte first, as the entry decodes it: 0x0627 is stored as 0x27, 0x06.
      input.push_back(static_cast<uint8_t>(unit & 0xFF));
      input.push_back(static_cast<uint8_t>(unit >> 8));
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
}

}  // namespace
