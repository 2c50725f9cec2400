/*
 * Shapes one text under all eight combinations of three settings, first on a single thread to get
 * the expected results, then on eight threads at once, to show that no call picks up the settings
 * of another.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/base/ShellContext.h"
#include "tests/rtl_text/ArabicTestLetters.h"
#include "ui/rtl_text/ArabicFixer.h"

namespace rtl_text_test {
namespace {

using Zumrin::ArabicFixer;
using Zumrin::ArabicFixerTool;

struct Settings {
  bool showTashkeel;
  bool combineTashkeel;
  bool useHinduNumbers;
};

Text ShapeWith(const Text& text, const Settings& s) {
  return ArabicFixer::Fix(text, s.showTashkeel, s.combineTashkeel, s.useHinduNumbers);
}

// Each setting changes the result of this text.
const Text kText = Text{kBeh,  kShadda, kFatha, kAlef, kBeh, u' ', u'1', u'2',
                        u'\n', kLam,    kKasra, kAlef, u' ', u'(', u'3', u')'};

TEST(ArabicFixerThreads, ConcurrentCallsWithDifferentSettingsEachGetTheirOwnResult) {
  base::ShellContext context;
  std::vector<Settings> settings;
  std::vector<Text> expected;
  for (int bits = 0; bits < 8; ++bits) {
    // The bits of the counter are the flags: 5 is binary 101, so tashkeel and Hindu digits are on
    // and combining is off.
    settings.push_back({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0});
    expected.push_back(ShapeWith(kText, settings.back()));
  }

  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (size_t t = 0; t < settings.size(); ++t) {
    // The index is captured by copy because the loop changes it; the references stay valid since
    // all threads are joined below.
    threads.emplace_back([&, t] {
      for (int n = 0; n < 3000; ++n) {
        if (ShapeWith(kText, settings[t]) != expected[t]) wrong.fetch_add(1);
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();

  EXPECT_EQ(wrong.load(), 0);
  // Equal neighbours would hide a mix-up of settings. Consecutive numbers always differ in the
  // lowest bit, showTashkeel.
  for (size_t i = 1; i < expected.size(); ++i) {
    EXPECT_NE(expected[i], expected[i - 1]) << "settings " << i << " make no difference";
  }
}

}  // namespace
}  // namespace rtl_text_test
