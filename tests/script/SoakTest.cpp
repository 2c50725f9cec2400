// Reload soaks: load/run/dispose cycles while 4 worker threads keep calling into whatever domain is
// current. No crash, no hang, bounded memory; then the time to shut down. The short soak reloads
// the fixture 200 times; the long one (LongSoak, a few minutes, the ctest entry script_reload_soak)
// reloads a class-library-heavy game 4,000 times, the count the interpreter's trampoline pools are
// sized for, and prints the resident growth per reload.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/script/ScriptDomain.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

using script::InvokeStatus;
using script::ScriptDomain;

constexpr int kWorkers = 4;
constexpr int kWarmUpCycles = 10;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryIsMeaningful = false;  // the sanitizers' allocators keep freed memory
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

struct SoakRun {
  int cycles;
  std::function<std::shared_ptr<ScriptDomain>()> load;
  // Resident growth allowed per reload after the warm-up.
  size_t maxGrowthPerReload;
};

void Soak(const SoakRun& run) {
  CurrentDomain current;
  std::atomic<bool> stop{false};
  std::atomic<long> done{0};  // calls that reached a domain, whatever their outcome
  std::atomic<long> wrong{0};
  std::vector<std::thread> workers;
  // Joined on every way out, a failed assertion's included.
  struct Joiner {
    std::atomic<bool>& stop;
    std::vector<std::thread>& workers;
    ~Joiner() {
      stop = true;
      for (auto& worker : workers)
        if (worker.joinable()) worker.join();
    }
  } joiner{stop, workers};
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
  for (int cycle = 0; cycle < run.cycles; ++cycle) {
    if (domain) {
      domain->Dispose();
      current.Set(nullptr);
    }
    if (cycle == kWarmUpCycles) warmResident = script_test::ResidentBytes();
    domain = run.load();
    ASSERT_TRUE(domain) << "cycle " << cycle;
    const auto game = domain->Invoke("HotScript.Program", "RunGame");
    ASSERT_EQ(game.status, InvokeStatus::Ok) << "cycle " << cycle;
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
  current.Set(nullptr);
  domain->Dispose();
  const auto shutdownMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - shutdownStart)
          .count();

  EXPECT_EQ(wrong, 0);
  const double growth = static_cast<double>(endResident) - static_cast<double>(warmResident);
  const double growthMb = growth / (1024.0 * 1024.0);
  const double perReloadKb = growth / 1024.0 / (run.cycles - kWarmUpCycles);
  std::cout << "soak: " << run.cycles << " cycles, " << done << " worker calls, resident growth "
            << growthMb << " MB after warm-up (" << perReloadKb << " KB per reload), shutdown "
            << shutdownMs << " ms\n";
  ::testing::Test::RecordProperty("resident_growth_mb", std::to_string(growthMb));
  ::testing::Test::RecordProperty("growth_per_reload_kb", std::to_string(perReloadKb));
  ::testing::Test::RecordProperty("shutdown_ms", std::to_string(shutdownMs));
  if (kMemoryIsMeaningful) {
    EXPECT_LT(endResident, warmResident + run.maxGrowthPerReload * (run.cycles - kWarmUpCycles));
  }
}

TEST(SoakTest, ReloadCyclesWithWorkersCallingIn) {
  // Each reload keeps about 50 KB of the runtime's own (interpreter mode; the JIT about 5 KB), so
  // the bound is twice that, and a leak of what a domain holds still shows.
  Soak({200, [] { return script_test::LoadedDomain(); }, 100u << 10});
}

// A game that touches much of the class library, reloaded as often as the pools allow for.
std::shared_ptr<ScriptDomain> HeavyGameDomain() {
  auto domain = ScriptDomain::Create();
  if (domain && !domain->LoadAssembly(script_test::HeavyImage())) return nullptr;
  return domain;
}

// Disabled in the plain runs; the ctest entry script_reload_soak runs it.
TEST(LongSoak, DISABLED_FourThousandReloadsOfAClassLibraryHeavyGame) {
  if (!kMemoryIsMeaningful) {
    // Its bound is on memory, which a sanitizer's allocator grows by design, and its 4,000
    // reloads run many times slower there; the short soak runs instead.
    std::printf("skipped: the long soak's memory bound means nothing under a sanitizer\n");
    GTEST_SKIP();
  }
  // Measured: about 600 KB per reload of this game in the interpreter (Mono keeps what its
  // interpreter made for each domain); the bound catches a growth beyond that.
  Soak({4000, HeavyGameDomain, 1u << 20});
}

}  // namespace
