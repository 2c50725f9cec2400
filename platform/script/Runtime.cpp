#include "platform/script/Runtime.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/threads.h>

#include "platform/device/Debug.h"
#include "platform/script/BindingTable.h"
#include "platform/script/CorlibOverrides.h"
#include "platform/script/DomainState.h"
#include "platform/script/ImageLoader.h"
#include "platform/script/SanitizerSignals.h"
#include "platform/script/ScriptThreads.h"

#ifndef SCRIPT_DEFAULT_ASSEMBLY_ROOT
#define SCRIPT_DEFAULT_ASSEMBLY_ROOT ""
#endif
#ifndef SCRIPT_NATIVE_LIBDIR
#define SCRIPT_NATIVE_LIBDIR "/usr/lib"
#endif

namespace script {
namespace {

struct RuntimeState {
  std::mutex mutex;
  bool attempted = false;
  std::atomic<bool> started{false};
  RuntimeSettings settings;
  std::vector<std::byte> facadeBytes;
  std::vector<std::byte> facadeSymbols;
  std::atomic<std::thread::id> mainThread{};
  std::future<bool> background;  // a start in the background, until the main thread takes it
  std::once_flag awaited;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

// If loading the facade brings Mono back into the hook on the same thread, the flag makes the
// nested call return null instead of recursing. Being per thread, it does not keep other threads
// from being served.
thread_local bool t_servingFacade = false;

// Safety net for a domain whose facade was not loaded first: a reference to the facade is served
// from its bytes instead of whatever file Mono would find on disk.
MonoAssembly* ServeFacade(MonoAssemblyName* name, char**, void*) {
  const RuntimeSettings& settings = State().settings;
  if (t_servingFacade || settings.facade.bytes.empty() ||
      settings.facadeAssemblyName != mono_assembly_name_get_name(name)) {
    return nullptr;
  }
  DomainState* domain = DomainState::Current();
  if (!domain) return nullptr;
  t_servingFacade = true;
  MonoAssembly* assembly = LoadImageBytes(*domain, settings.facade, false);
  t_servingFacade = false;
  return assembly;
}

bool PrepareInterpreter(const std::string& root) {
  const std::filesystem::path corlib = std::filesystem::path(root) / "mono/4.5/mscorlib.dll.so";
  std::error_code error;
  // The error_code overload does not throw, so a path that cannot be examined counts as missing.
  if (!std::filesystem::exists(corlib, error)) {
    engine::Debug::LogError("script runtime: interpreter-only mode needs the AOT-compiled corlib " +
                            corlib.string() + ", which is missing");
    return false;
  }
  mono_set_dirs(root.c_str(), nullptr);
  mono_jit_set_aot_mode(MONO_AOT_MODE_INTERP);
  return true;
}

// Mono's config maps the class library's native helpers to "$mono_libdir", which is the assembly
// root: with the build's private root (interpreter mode) they would not be found, and File.*,
// DateTime.Now, Guid.NewGuid and Task.Run fail. Later maps win over the config's.
void MapNativeHelpers() {
  static constexpr const char* kHelpers[][2] = {
      {"System.Native", "libmono-native.so"},
      {"System.Net.Security.Native", "libmono-native.so"},
      {"MonoPosixHelper", "libMonoPosixHelper.so"},
      {"libmono-btls-shared", "libmono-btls-shared.so"},
  };
  for (const auto& [dll, file] : kHelpers) {
    const std::string target = std::string(SCRIPT_NATIVE_LIBDIR) + "/" + file;
    mono_dllmap_insert(nullptr, dll, nullptr, target.c_str(), nullptr);
  }
}

// Copies the facade's bytes and symbols into buffers that live as long as the process, so the
// stored settings do not depend on the caller's memory after Start.
void KeepFacade(RuntimeState& state, const RuntimeSettings& settings) {
  state.facadeBytes.assign(settings.facade.bytes.begin(), settings.facade.bytes.end());
  state.facadeSymbols.assign(settings.facade.symbols.begin(), settings.facade.symbols.end());
  state.settings.facade.bytes = state.facadeBytes;
  state.settings.facade.symbols = state.facadeSymbols;
}

// Whether a start may go ahead: only the first one; the settings are kept for it.
bool TakeFirstStart(RuntimeState& state, const RuntimeSettings& settings) {
  if (state.attempted) {
    engine::Debug::LogWarning("script runtime: already started once; the new settings are ignored");
    return false;
  }
  state.attempted = true;
  state.settings = settings;
  if (state.settings.assemblyRoot.empty())
    state.settings.assemblyRoot = Runtime::DefaultAssemblyRoot();
  KeepFacade(state, settings);
  state.mainThread = std::this_thread::get_id();
  // Debian's default "hybrid" suspend hangs every GC once an attached thread waits in C++. Set
  // here, before any thread of the start reads the environment.
  setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
  return true;
}

// Starts Mono on the calling thread and registers what every domain needs.
bool Boot(const RuntimeSettings& settings) {
  if (settings.mode == ExecutionMode::Interpreter && !PrepareInterpreter(settings.assemblyRoot)) {
    return false;
  }
  if (settings.debugInfo) {
    mono_debug_init(MONO_DEBUG_FORMAT_MONO);
    // The JIT drops inlined frames from stack traces; keep every frame.
    char noInline[] = "-O=-inline";
    char* options[] = {noInline};
    if (settings.mode == ExecutionMode::Jit) mono_jit_parse_options(1, options);
  }
  mono_config_parse(nullptr);
  MapNativeHelpers();
  if (!mono_jit_init_version("gameshell", "v4.0.30319")) {
    engine::Debug::LogError("script runtime: Mono failed to start");
    return false;
  }
  DeliverRuntimeSignalsDirectly();
  mono_install_assembly_preload_hook(ServeFacade, nullptr);
  InstallCorlibOverrides();
  ScriptThreads::Follow();
  BindingTables::RegisterInternalCalls();
  return true;
}

}  // namespace

bool Runtime::Start(const RuntimeSettings& settings) {
  RuntimeState& state = State();
  std::lock_guard lock(state.mutex);
  if (!TakeFirstStart(state, settings)) return state.started;
  state.started = Boot(state.settings);
  return state.started;
}

void Runtime::StartInBackground(const RuntimeSettings& settings, std::function<void()> on_failure) {
  RuntimeState& state = State();
  std::lock_guard lock(state.mutex);
  if (!TakeFirstStart(state, settings)) return;
  state.background = std::async(std::launch::async, [&state, on_failure = std::move(on_failure)] {
    if (!Boot(state.settings)) {
      if (on_failure) on_failure();
      return false;
    }
    // The main thread attaches in AwaitStart; this one ends.
    mono_thread_detach(mono_thread_current());
    return true;
  });
}

bool Runtime::AwaitStart() {
  RuntimeState& state = State();
  if (state.mainThread.load() != std::this_thread::get_id()) return state.started;
  std::call_once(state.awaited, [&state] {
    if (!state.background.valid()) return;
    if (!state.background.get()) return;
    mono_thread_set_main(mono_thread_attach(mono_get_root_domain()));
    state.started = true;
  });
  return state.started;
}

bool Runtime::IsStarted() {
  return State().started;
}

ExecutionMode Runtime::Mode() {
  return State().settings.mode;
}

bool Runtime::IsMainThread() {
  return State().started && State().mainThread.load() == std::this_thread::get_id();
}

// Call this after Start has returned: from then on the contents stay fixed, because later Start
// calls return before writing.
const RuntimeSettings& Runtime::Settings() {
  return State().settings;
}

uint64_t Runtime::DomainBudget() {
  const RuntimeSettings& settings = State().settings;
  if (settings.domainBudget) return settings.domainBudget;
  return settings.mode == ExecutionMode::Interpreter ? kInterpreterDomainBudget : 0;
}

std::string Runtime::DefaultAssemblyRoot() {
  return SCRIPT_DEFAULT_ASSEMBLY_ROOT;
}

}  // namespace script
