#pragma once
// Under ThreadSanitizer the Mono runtime hangs at its first garbage collection that stops the
// other threads (a domain unload is one): a stopped thread never takes the signal that restarts
// it. Test programs that run scripts, in their own process or in gameshell, skip there.

#include <gtest/gtest.h>

#include <cstdio>

namespace testsupport {

#if defined(__SANITIZE_THREAD__)
inline constexpr bool kThreadSanitizer = true;
#else
inline constexpr bool kThreadSanitizer = false;
#endif

inline constexpr const char* kMonoHangsUnderThreadSanitizer =
    "Mono's stop-the-world collection never restarts the stopped threads under ThreadSanitizer, "
    "so script runs hang at the first collection";

// Skips every test of the program in a ThreadSanitizer build. Its "skipped: REASON" line makes
// ctest count the program as skipped.
class SkipAllUnderThreadSanitizer : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!kThreadSanitizer) return;
    std::printf("skipped: %s\n", kMonoHangsUnderThreadSanitizer);
    std::fflush(stdout);
    GTEST_SKIP();
  }
};

}  // namespace testsupport
