/*
 * Keeps a process-wide table of the managed threads that run in script domains, keyed by Mono's
 * thread id. Profiler callbacks maintain it: a start adds a thread, a naming event renames it and
 * its end removes it. Running reads the table for one domain serial. One mutex guards the table,
 * because the callbacks arrive on different threads.
 */
#include "platform/script/ScriptThreads.h"

#include <map>
#include <mutex>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/profiler.h>
#include <mono/metadata/threads.h>
#include <mono/utils/mono-publib.h>

#include "platform/script/DomainState.h"

struct _MonoProfiler {};

namespace script {
namespace {

struct Started {
  uint64_t domainSerial;
  std::string name;
};

struct Registry {
  std::mutex mutex;
  std::map<uintptr_t, Started> threads;
};

// Never destroyed: Mono reports a thread's end from that thread, which may still be finishing
// while the process exits.
Registry& TheRegistry() {
  static Registry& registry = *new Registry;
  return registry;
}

// Raised on the new thread, in the domain it was started in.
void OnStarted(MonoProfiler*, uintptr_t tid) {
  // A thread whose domain has no DomainState is not recorded, and the later callbacks then find no
  // entry for it.
  const DomainState* state = DomainState::Of(mono_domain_get());
  if (!state) return;
  std::string name;
  // Read before the lock is taken, so that Mono is not called with the table locked. The UTF-8
  // copy must be released with mono_free; a thread without a name is stored with an empty one.
  if (char* given = mono_thread_get_name_utf8(mono_thread_current())) {
    name = given;
    mono_free(given);
  }
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.threads[tid] = {state->serial, std::move(name)};
}

void OnNamed(MonoProfiler*, uintptr_t tid, const char* name) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // Uses find rather than operator[]: naming an unrecorded thread must not create an entry with
  // serial 0.
  if (auto it = registry.threads.find(tid); it != registry.threads.end() && name)
    it->second.name = name;
}

void OnStopped(MonoProfiler*, uintptr_t tid) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.threads.erase(tid);
}

}  // namespace

void ScriptThreads::Follow() {
  // Static because Mono keeps this pointer and hands it to the callbacks long after Follow has
  // returned.
  static MonoProfiler profiler;
  MonoProfilerHandle handle = mono_profiler_create(&profiler);
  mono_profiler_set_thread_started_callback(handle, OnStarted);
  mono_profiler_set_thread_name_callback(handle, OnNamed);
  mono_profiler_set_thread_stopped_callback(handle, OnStopped);
}

std::vector<std::string> ScriptThreads::Running(uint64_t domainSerial) {
  std::vector<std::string> names;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  for (const auto& [tid, thread] : registry.threads) {
    if (thread.domainSerial != domainSerial) continue;
    names.push_back(thread.name.empty() ? "thread " + std::to_string(tid) : thread.name);
  }
  return names;
}

}  // namespace script
