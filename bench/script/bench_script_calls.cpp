// Calls across the script boundary, in both execution modes (each in its own process: one runtime
// per process):
//  - a parameterless script method called 1,000,000 times through the layer's cached fast path
//    (FastMethod: a compiled managed guard with the JIT, the runtime's invoke in interpreter mode)
//    beside mono_runtime_invoke of the same method; in interpreter mode also the entries that
//    bound what any safe path can reach there;
//  - an internal call from a C# loop through the per-domain dispatch table (a generated binding)
//    beside the same call registered directly with Mono.
// The parent runs the children (--mode=interp, --mode=jit) and ends with their bench lines.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include "bench/script/BenchNatives.h"
#include "platform/device/Debug.h"
#include "platform/script/BindingTable.h"
#include "platform/script/DomainScope.h"
#include "platform/script/FastMethod.h"
#include "platform/script/Runtime.h"
#include "platform/script/ScriptDomain.h"

namespace {

constexpr int kCalls = 1'000'000;
constexpr int kRounds = 7;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <class F>
double NanosPerRound(F& body, int calls) {
  const auto start = Clock::now();
  body();
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
}

template <class F>
double NanosPerCall(F&& body, int calls) {
  std::vector<double> rounds;
  for (int r = 0; r < kRounds; ++r)
    rounds.push_back(NanosPerRound(body, calls));
  return Median(rounds);
}

// Medians of the baseline and of ours, their rounds alternating so that drifts of the machine
// fall on both alike.
struct Paired {
  double baselineNs;
  double oursNs;
};
template <class Baseline, class Ours>
Paired PairedNanosPerCall(Baseline&& baseline, Ours&& ours, int calls) {
  std::vector<double> baselineRounds;
  std::vector<double> ourRounds;
  for (int r = 0; r < kRounds; ++r) {
    baselineRounds.push_back(NanosPerRound(baseline, calls));
    ourRounds.push_back(NanosPerRound(ours, calls));
  }
  return {Median(baselineRounds), Median(ourRounds)};
}

int32_t DirectEcho(int32_t value) {
  return bench::Echo(value);
}

std::vector<std::byte> ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

void PrintRatio(const std::string& name, double ours, double baseline, double goal) {
  std::printf("bench %s: ratio %.3f (goal <= %.1f)\n", name.c_str(), ours / baseline, goal);
}

double RawCallNanos(MonoMethod* method) {
  auto entry = reinterpret_cast<void (*)()>(mono_compile_method(method));
  return NanosPerCall(
      [&] {
        for (int i = 0; i < kCalls; ++i)
          entry();
      },
      kCalls);
}

// The interpreter's own entry (mono_compile_method gives its native-to-interpreter wrapper) of
// Tick without any guard, which an exception would cross into native frames, and of the same call
// inside a managed try/catch: no safe fast path can be cheaper than the second.
void PrintInterpreterFloor(const script::ScriptType& loops, double invokeNs) {
  const double bareNs = RawCallNanos(loops.Method("Tick", 0).Method());
  const double guardedNs = RawCallNanos(loops.Method("GuardedTick", 0).Method());
  std::printf(
      "[interp] floor: interpreter entry without a guard (unsafe) %.1f ns (ratio %.2f), with a "
      "try/catch guard %.1f ns (ratio %.2f): no safe entry reaches the goal, the fast path stays "
      "mono_runtime_invoke\n",
      bareNs, bareNs / invokeNs, guardedNs, guardedNs / invokeNs);
}

int Measure(const std::string& mode) {
  engine::Debug::SetConsoleEnabled(false);
  script::RuntimeSettings settings;
  settings.mode = mode == "jit" ? script::ExecutionMode::Jit : script::ExecutionMode::Interpreter;
  settings.debugInfo = false;
  if (!script::Runtime::Start(settings)) return 1;
  mono_add_internal_call("Bench.Direct::Echo(int)", reinterpret_cast<const void*>(&DirectEcho));

  const std::vector<std::byte> bytes = ReadBytes(BENCH_SCRIPT_DLL);
  auto domain = script::ScriptDomain::Create();
  if (!domain || !domain->LoadAssembly({"Bench.Loops.dll", bytes, {}, true})) return 1;
  script::BindingTables::Run("BenchBindings", *domain);
  const script::ScriptType loops = domain->GetType("Bench.Loops");
  domain->Invoke("Bench.Loops", "Tick");

  script::FastMethod<void()> tick(loops.Method("Tick", 0));
  script::FastMethod<int32_t(int32_t)> routedLoop(loops.Method("RoutedLoop", 1));
  script::FastMethod<int32_t(int32_t)> directLoop(loops.Method("DirectLoop", 1));
  MonoMethod* tickMethod = loops.Method("Tick", 0).Method();
  if (!tick || !routedLoop || !directLoop) return 1;

  script::DomainScope scope(*domain);
  const auto [invokeNs, fastNs] = PairedNanosPerCall(
      [&] {
        for (int i = 0; i < kCalls; ++i) {
          MonoObject* exception = nullptr;
          mono_runtime_invoke(tickMethod, nullptr, nullptr, &exception);
        }
      },
      [&] {
        for (int i = 0; i < kCalls; ++i)
          tick(scope);
      },
      kCalls);
  const int loopCalls = mode == "jit" ? kCalls * 10 : kCalls;
  const auto [directNs, routedNs] = PairedNanosPerCall(
      [&] { directLoop(scope, loopCalls); }, [&] { routedLoop(scope, loopCalls); }, loopCalls);

  std::printf("[%s] parameterless script method: mono_runtime_invoke %.1f ns, fast path %.1f ns\n",
              mode.c_str(), invokeNs, fastNs);
  std::printf("[%s] internal call from C#: routed binding %.1f ns, direct %.1f ns per call\n",
              mode.c_str(), routedNs, directNs);
  if (mode == "interp") PrintInterpreterFloor(loops, invokeNs);
  PrintRatio("script_fast_path_" + mode, fastNs, invokeNs, 0.2);
  PrintRatio("script_internal_call_" + mode, routedNs, directNs, 2.0);
  std::fflush(stdout);
  std::_Exit(0);  // the runtime is never shut down; skip its atexit work
}

// Runs this program again for one mode; passes detail lines on, keeps the bench lines.
bool RunChild(const char* self, const char* mode, std::vector<std::string>& benchLines) {
  const std::string command = std::string("'") + self + "' --mode=" + mode;
  FILE* child = popen(command.c_str(), "r");
  if (!child) return false;
  char line[512];
  while (std::fgets(line, sizeof line, child)) {
    if (std::strncmp(line, "bench ", 6) == 0) {
      benchLines.emplace_back(line);
    } else {
      std::fputs(line, stdout);
    }
  }
  return pclose(child) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("MONO_CRASH_NOFILE", "1", 1);
  setenv("MONO_DEBUG", "no-gdb-backtrace", 1);
  if (argc > 1 && std::strncmp(argv[1], "--mode=", 7) == 0) return Measure(argv[1] + 7);
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  std::vector<std::string> benchLines;
  bool ok = true;
  for (const char* mode : {"interp", "jit"})
    ok = RunChild(self, mode, benchLines) && ok;
  for (const std::string& line : benchLines)
    std::fputs(line.c_str(), stdout);
  return ok ? 0 : 1;
}
