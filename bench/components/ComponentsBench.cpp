// One frame of the life-cycle scheduler over 10,000 script components with empty fixed-step,
// per-frame and late methods (the manager's three passes, each one entry into the interpreter),
// beside a baseline that calls the same 30,000 methods through delegates from one managed loop, in
// the same run, in the default interpreter mode. Also reports the managed bytes allocated per warm
// scheduler frame.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <variant>
#include <vector>

#include "facade/EmbeddedFacade.h"
#include "framework/ComponentAdapter.h"
#include "framework/LifeCycleMgr.h"
#include "framework/Loom.h"
#include "platform/device/Debug.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/BindingTable.h"
#include "platform/script/DomainScope.h"
#include "platform/script/FastMethod.h"
#include "platform/script/Runtime.h"
#include "platform/script/ScriptDomain.h"

namespace {

// Both sides work on this many instances, and the per-component figures divide the frame time by
// it.
constexpr int kComponents = 10'000;
constexpr int kFrames = 50;
// An odd count gives the median one true middle sample: with 7 rounds, index 3 of the sorted
// values.
constexpr int kRounds = 7;
// Only printed beside the ratio; missing it does not change the exit code.
constexpr double kGoal = 2.0;

// A path that cannot be opened yields an empty vector, not an error.
std::vector<std::byte> ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Sized up front because transform assigns to existing elements and does not grow the vector.
  std::vector<std::byte> bytes(chars.size());
  std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return std::byte(c); });
  return bytes;
}

// Averages over kFrames calls, so the two clock reads are spread across 50 frames instead of
// weighing on one.
template <class F>
double NanosPerFrame(F&& frame) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i)
    frame();
  const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / kFrames;
}

// Takes a copy, so sorting leaves the caller's samples in order. The input must not be empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// std::get throws std::bad_variant_access if the call yields anything but an int64_t.
int64_t AllocatedBytes(script::ScriptDomain& domain) {
  return std::get<int64_t>(domain.Invoke("Bench.Baseline", "AllocatedBytes").value);
}

}  // namespace

int main() {
  engine::Debug::SetConsoleEnabled(false);
  script::RuntimeSettings settings;
  settings.facade = facade::EmbeddedFacade();
  if (!script::Runtime::Start(settings)) return 1;
  engine::Engine engine(std::make_unique<engine::VirtualClock>(engine::Engine::kFixedDeltaTime));
  Vexa::Core::Loom::Init();

  const std::vector<std::byte> bytes = ReadBytes(BENCH_COMPONENTS_DLL);
  std::shared_ptr<script::ScriptDomain> domain = script::ScriptDomain::Create();
  if (!domain || !domain->LoadAssembly({"Bench.Components.dll", bytes, {}})) return 1;
  script::BindingTables::Run("ScriptBindings", *domain);
  Vexa::Core::LifeCycleMgr::Initialize(*domain);

  const script::ScriptType component = domain->GetType("Bench.EmptyComponent");
  for (int i = 0; i < kComponents; ++i) {
    auto adaptor =
        engine::SceneObject::Create("component")->AddComponent<ComponentAdapter::Adaptor>();
    adaptor->SetILInstance(component.New());
    adaptor->SetAppDomain(domain);
    adaptor->Awake();
    // The baseline is handed the same script instance that the adaptor holds, so both loops call
    // into the same objects.
    domain->Invoke("Bench.Baseline", "Collect", {adaptor->ILInstance()});
  }
  engine.RunFrames(3);  // wake-up markers taken, starts run: every item is live from here on

  // Methods are looked up once here, which keeps the lookups out of the timed frames.
  const script::ScriptType manager = domain->GetType(Vexa::Core::LifeCycleMgr::kManagedType);
  const script::FastMethod<void()> fixedPass(manager.Method("FixedUpdatePass", 0));
  const script::FastMethod<void()> updatePass(manager.Method("UpdatePass", 0));
  const script::FastMethod<void()> latePass(manager.Method("LateUpdatePass", 0));
  const script::FastMethod<void()> baseline(
      domain->GetType("Bench.Baseline").Method("RunFrame", 0));
  auto schedulerFrame = [&] {
    for (const auto* pass : {&fixedPass, &updatePass, &latePass}) {
      // The scope is opened inside the loop so that each pass pays for its own entry; the baseline
      // below enters once per frame.
      script::DomainScope scope(*domain);
      (*pass)(scope);
    }
  };
  auto baselineFrame = [&] {
    script::DomainScope scope(*domain);
    baseline(scope);
  };
  // One untimed call of each keeps first-call costs out of the rounds.
  schedulerFrame();
  baselineFrame();

  std::vector<double> ours, theirs;
  // The two sides alternate, so a slow drift in machine speed affects both alike.
  for (int round = 0; round < kRounds; ++round) {
    ours.push_back(NanosPerFrame(schedulerFrame));
    theirs.push_back(NanosPerFrame(baselineFrame));
  }
  // The reading itself allocates (its boxed result): measured on an empty interval and taken off.
  const int64_t first = AllocatedBytes(*domain);
  // Two readings with nothing between them give the cost of one reading. With first 1000, before
  // 1040 and a last reading of 1540, the frames allocated 1540 - 1040 - 40 = 460 bytes.
  const int64_t before = AllocatedBytes(*domain);
  // The time is discarded; this call is here to run 50 frames, hence the division by kFrames when
  // printing.
  NanosPerFrame(schedulerFrame);
  const int64_t allocated = AllocatedBytes(*domain) - before - (before - first);

  const double oursNs = Median(ours), baselineNs = Median(theirs);
  std::printf(
      "[interp] scheduler frame: %.1f ns per component (%.2f ms per frame), baseline "
      "delegate loop: %.1f ns per component; managed bytes allocated per warm frame: %.1f\n",
      oursNs / kComponents, oursNs / 1e6, baselineNs / kComponents,
      static_cast<double>(allocated) / kFrames);
  // A ratio below 1 means the scheduler frame was faster than the delegate loop.
  std::printf("bench components_frame: ratio %.2f (goal <= %.1f)\n", oursNs / baselineNs, kGoal);
  domain->Dispose();
  return 0;
}
