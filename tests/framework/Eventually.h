#pragma once
// Waits for a condition that another thread makes true; the bound only keeps a broken build from
// hanging the test run.

#include <chrono>
#include <thread>

namespace frameworktest {

template <class Condition>
bool Eventually(Condition condition) {
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace frameworktest
