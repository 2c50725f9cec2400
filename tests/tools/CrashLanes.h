#pragma once
// Crash tests kill gameshell again and again. They spread the kills over a few lanes side by side,
// each a thread with its own data folder, so that many kills fit in a short test.

#include <gtest/gtest.h>

#include <thread>
#include <type_traits>
#include <vector>

namespace testing_support {

// Lane i is `make_lane(i)`: it runs `kill` for its share of the `kills`, then `finish` once. Every
// lane stops at the test's first failure.
template <typename MakeLane, typename Lane = std::invoke_result_t<MakeLane&, int>>
void RunCrashLanes(int lanes, int kills, MakeLane make_lane, void (Lane::*kill)(),
                   void (Lane::*finish)()) {
  std::vector<std::thread> threads;
  for (int lane = 0; lane < lanes; ++lane) {
    threads.emplace_back([&, lane] {
      Lane runs = make_lane(lane);
      for (int done = 0; done < kills / lanes && !::testing::Test::HasFailure(); ++done)
        (runs.*kill)();
      if (!::testing::Test::HasFailure()) (runs.*finish)();
    });
  }
  for (std::thread& thread : threads)
    thread.join();
}

}  // namespace testing_support
