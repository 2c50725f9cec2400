// Reload soak: 200 load/run/dispose cycles while 4 worker threads keep calling into whatever
// domain is current. No crash, no hang, bounded memory; then the time to shut down.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/script/ScriptDomain.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

using script::InvokeStatus;
using script::ScriptDomain;

constexpr int kCycles = 200;
constexpr int kWorkers = 4;
constexpr int kWarmUpCycles = 10;
// Each reload keeps about 50 KB of the runtime's own (interpreter mode; the JIT about 5 KB), so
// the bound is per reload: twice that, and a leak of what a domain holds still shows.
constexpr size_t kMaxGrowthPerCycle = 100u << 10;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeaningful = false;  // ASan's quarantine grows by design
#else
constexpr bool kMemoryIsMeaningful = true;
#endif

class CurrentDomain {
 public:
  void Set(std::shared_ptr<ScriptDomain> domain) {
    std::lock_guard lock(mutex_);
    domain_ = std::move(domain);
  }
  std::shared_ptr<ScriptDomain> Get() {
    std::lock_guard lock(mutex_);
    return domain_;
  }

 private:
  std::mutex mutex_;
  std::shared_ptr<ScriptDomain> domain_;
};

TEST(SoakTest, ReloadCyclesWithWorkersCallingIn) {
  CurrentDomain current;
  std::atomic<bool> stop{false};
  std::atomic<long> done{0};  // calls that reached a domain, whatever their outcome
  std::atomic<long> wrong{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; !stop; ++i) {
        auto domain = current.Get();
        if (!domain) {
          std::this_thread::yield();
          continue;
        }
        // A call may meet a disposing domain (Unavailable); anything else must work.
        const auto result = domain->Invoke("HotScript.Program", "Work", {int32_t{i + w}});
        if (result.status == InvokeStatus::Unavailable) continue;
        const bool right =
            result.status == InvokeStatus::Ok && std::get<int32_t>(result.value) == 2 * (i + w);
        if (!right) ++wrong;
        ++done;
      }
    });
  }

  size_t warmResident = 0;
  std::shared_ptr<ScriptDomain> domain;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    if (domain) {
      domain->Dispose();
      current.Set(nullptr);
    }
    if (cycle == kWarmUpCycles) warmResident = script_test::ResidentBytes();
    domain = script_test::LoadedDomain();
    ASSERT_TRUE(domain);
    ASSERT_EQ(domain->Invoke("HotScript.Program", "RunGame").status, InvokeStatus::Ok);
    const long before = done;
    current.Set(domain);
    // Let the workers call into this domain for a while before it goes away.
    while (done - before < 40 * kWorkers)
      std::this_thread::yield();
  }
  const size_t endResident = script_test::ResidentBytes();

  // Shutdown: stop the workers (busy in the last domain) and dispose that domain.
  const auto shutdownStart = std::chrono::steady_clock::now();
  stop = true;
  for (auto& worker : workers)
    worker.join();
  domain->Dispose();
  const auto shutdownMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - shutdownStart)
          .count();

  EXPECT_EQ(wrong, 0);
  const double growthMb =
      (static_cast<double>(endResident) - static_cast<double>(warmResident)) / (1024.0 * 1024.0);
  std::cout << "soak: " << kCycles << " cycles, " << done << " worker calls, resident growth "
            << growthMb << " MB after warm-up, shutdown " << shutdownMs << " ms\n";
  RecordProperty("resident_growth_mb", std::to_string(growthMb));
  RecordProperty("shutdown_ms", std::to_string(shutdownMs));
  if (kMemoryIsMeaningful) {
    EXPECT_LT(endResident, warmResident + kMaxGrowthPerCycle * (kCycles - kWarmUpCycles));
  }
}

}  // namespace
