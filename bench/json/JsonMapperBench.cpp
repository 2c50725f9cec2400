// One round trip (to JSON text and back into script objects) of a 1 MB document of nested script
// records, by the shell's JSON mapper and by Json.NET, both called from scripts in the same
// interpreted domain on the same objects; rounds alternate and the medians are compared.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "facade/EmbeddedFacade.h"
#include "platform/device/Debug.h"
#include "platform/device/TextEncoding.h"
#include "platform/script/BindingTable.h"
#include "platform/script/Runtime.h"
#include "platform/script/ScriptDomain.h"
#include "script_host/bindings/RegistrationHelpers.h"

namespace {

constexpr int kEntries = 3000;
constexpr int kRounds = 7;
constexpr double kGoal = 0.5;

using Clock = std::chrono::steady_clock;

std::vector<std::byte> ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Seconds of one call of a parameterless static method of JsonBench.Runs; negative on failure.
double Seconds(script::ScriptDomain& domain, const char* method) {
  const auto start = Clock::now();
  const script::InvokeResult result = domain.Invoke("JsonBench.Runs", method);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return result.Ok() ? seconds : -1;
}

}  // namespace

int main() {
  setenv("MONO_CRASH_NOFILE", "1", 1);
  setenv("MONO_DEBUG", "no-gdb-backtrace", 1);
  engine::Debug::SetConsoleEnabled(true);
  script::RuntimeSettings settings;
  settings.mode = script::ExecutionMode::Interpreter;
  settings.facade = facade::EmbeddedFacade();
  settings.debugInfo = false;
  if (!script::Runtime::Start(settings)) return 1;

  const std::vector<std::byte> bytes = ReadBytes(JSON_BENCH_DLL);
  auto domain = script::ScriptDomain::Create();
  if (!domain || !domain->LoadAssembly({"JsonBench.dll", bytes, {}})) return 1;
  Vexa::Helper::RegisterJsonMapperHelper::HelperRegister(*domain);
  script::BindingTables::Run("JsonMapperBindings", *domain);

  const script::InvokeResult prepared =
      domain->Invoke("JsonBench.Runs", "Prepare", {int32_t{kEntries}});
  if (!prepared.Ok()) return 1;
  const double megabytes = std::get<int32_t>(prepared.value) / 1048576.0;
  const script::InvokeResult check = domain->Invoke("JsonBench.Runs", "Check");
  if (!check.Ok()) return 1;
  std::printf("document: %d entries, %.2f MB of JSON text; last entry as each read it back:\n%s\n",
              kEntries, megabytes,
              engine::Utf16ToUtf8(std::get<std::u16string>(check.value)).c_str());

  // Warm-up: the first calls compile and load (Json.NET's reflection caches, our type layouts).
  if (Seconds(*domain, "JsonNet") < 0 || Seconds(*domain, "Ours") < 0) return 1;
  std::vector<double> theirs;
  std::vector<double> ours;
  for (int round = 0; round < kRounds; ++round) {
    theirs.push_back(Seconds(*domain, "JsonNet"));
    ours.push_back(Seconds(*domain, "Ours"));
  }
  if (*std::min_element(theirs.begin(), theirs.end()) < 0 ||
      *std::min_element(ours.begin(), ours.end()) < 0) {
    return 1;
  }
  const double theirSeconds = Median(theirs);
  const double ourSeconds = Median(ours);
  std::printf(
      "round trip, median of %d: JSON mapper %.1f ms (%.1f MB/s), Json.NET %.1f ms "
      "(%.1f MB/s)\n",
      kRounds, ourSeconds * 1e3, megabytes / ourSeconds, theirSeconds * 1e3,
      megabytes / theirSeconds);
  std::printf("bench json_mapper: ratio %.2f (goal <= %.1f)\n", ourSeconds / theirSeconds, kGoal);
  domain->Dispose();
  return 0;
}
