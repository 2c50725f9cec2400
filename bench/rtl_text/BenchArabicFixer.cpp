// Shapes 10,000 lines of 60 code units with ArabicFixer::Fix and, as the baseline, with ICU's
// shaping plus bidi reordering of the same lines; also counts heap allocations per call.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "tests/rtl_text/IcuArabicReference.h"
#include "ui/rtl_text/ArabicFixer.h"

namespace {

// Runs for the whole program; main takes the difference around one pass.
std::atomic<long> allocations{0};

}  // namespace

// The standard array form of new calls this one by default, so array allocations are counted too.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

constexpr int kLines = 10000;
constexpr size_t kLineLength = 60;
constexpr int kRounds = 7;
constexpr double kGoal = 0.5;

// Arabic words with some diacritics, numbers and single spaces, cut to the line length.
std::vector<std::u16string> MakeLines() {
  // The letters end with lam and alef twice more, so each of the two fills 3 of the 40 places and
  // the lam-alef pair turns up more often.
  const std::u16string letters =
      u"\u0621\u0622\u0623\u0624\u0625\u0626\u0627\u0628\u0629\u062A\u062B\u062C\u062D\u062E"
      u"\u062F\u0630\u0631\u0632\u0633\u0634\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642"
      u"\u0643\u0644\u0645\u0646\u0647\u0648\u0649\u064A\u0644\u0627\u0644\u0627";
  // The fixed seed makes every run of the same build shape the same lines.
  std::mt19937 random(42);
  const auto between = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::vector<std::u16string> lines;
  while (lines.size() < kLines) {
    std::u16string line;
    while (line.size() < kLineLength) {
      if (!line.empty()) line += u' ';
      // About one word in six is a number of one to four digits.
      if (between(0, 5) == 0) {
        for (int n = between(1, 4); n > 0; --n)
          line += static_cast<char16_t>(u'0' + between(0, 9));
        continue;
      }
      for (int n = between(2, 7); n > 0; --n) {
        line += letters[between(0, static_cast<int>(letters.size()) - 1)];
        // About one letter in ten is followed by a mark from U+064B to U+0652.
        if (between(0, 9) == 0) line += static_cast<char16_t>(0x064B + between(0, 7));
      }
    }
    // The last word may run past the limit, so the cut brings each line to exactly 60 units.
    line.resize(kLineLength);
    lines.push_back(std::move(line));
  }
  return lines;
}

template <typename ShapeLine>
double SecondsFor(const std::vector<std::u16string>& lines, ShapeLine shape) {
  // Adding up the result sizes makes use of each result, so the calls cannot be dropped as having
  // no effect.
  size_t units = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const std::u16string& line : lines)
    units += shape(line).size();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (units == 0) std::printf("no output\n");
  return elapsed.count();
}

}  // namespace

int main() {
  const std::vector<std::u16string> lines = MakeLines();
  rtl_text_test::IcuArabicReference icu;
  const auto ours = [](const std::u16string& line) { return Zumrin::ArabicFixer::Fix(line); };
  const auto baseline = [&icu](const std::u16string& line) { return icu.ShapeAndReorder(line); };

  SecondsFor(lines, ours);  // warm-up: tables and per-thread buffers
  SecondsFor(lines, baseline);

  // Only the ArabicFixer pass lies between the two readings; 10,000 new allocations over 10,000
  // lines would give 1.00 per call.
  const long before = allocations.load();
  SecondsFor(lines, ours);
  const double allocationsPerCall = double(allocations.load() - before) / kLines;

  // Starts far above any real time, so the first round replaces it. The best of the 7 rounds is
  // kept, as interruptions can only make a round slower.
  double oursBest = 1e9;
  double icuBest = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    oursBest = std::min(oursBest, SecondsFor(lines, ours));
    icuBest = std::min(icuBest, SecondsFor(lines, baseline));
  }

  // The time per line is the pass time over 10,000 lines: a pass of 0.010 seconds is 1,000 ns a
  // line.
  std::printf("ArabicFixer::Fix: %.3f ms for %d lines of %zu code units (%.0f ns a line)\n",
              oursBest * 1e3, kLines, kLineLength, oursBest * 1e9 / kLines);
  std::printf("ICU shape + reorder: %.3f ms (%.0f ns a line)\n", icuBest * 1e3,
              icuBest * 1e9 / kLines);
  std::printf("heap allocations per Fix call: %.2f (the result string is one)\n",
              allocationsPerCall);
  // A ratio of 0.5 means Fix needs half of ICU's time. The goal is only printed and does not
  // affect the exit status.
  std::printf("bench arabic_fixer: ratio %.3f (goal <= %.1f)\n", oursBest / icuBest, kGoal);
  return 0;
}
