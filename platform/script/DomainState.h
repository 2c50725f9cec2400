#pragma once
// Internal state of one script domain, shared by the layer's handles (ScriptRef, ScriptType, ...)
// through weak pointers, so that handles outliving the domain find it dead instead of dangling.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <mono/metadata/object-forward.h>
#include <mono/utils/mono-forward.h>

#include "platform/script/AdaptorRegistry.h"
#include "platform/script/DelegateRegistry.h"
#include "platform/script/RedirectionTable.h"
#include "platform/script/ValueTypeFactories.h"

typedef struct _MonoImage MonoImage;
typedef struct _MonoClass MonoClass;
typedef struct _MonoMethod MonoMethod;

namespace script {

class ScriptDomain;

class DomainState : public std::enable_shared_from_this<DomainState> {
 public:
  DomainState(uint64_t serial, MonoDomain* domain);
  DomainState(const DomainState&) = delete;
  DomainState& operator=(const DomainState&) = delete;

  // The state of the domain the calling thread runs in; null outside script domains.
  static DomainState* Current();
  // The published state of `domain`; null for domains that are not script domains.
  static DomainState* Of(MonoDomain* domain);
  // Makes the state findable from its Mono domain (at create) or not any more (before unload).
  void Publish();
  void Withdraw();

  const uint64_t serial;
  MonoDomain* const domain;
  ScriptDomain* owner = nullptr;

  // The gate: every thread enters through a DomainScope; Dispose closes it. Only `trusted`
  // threads come in (the main thread, one already inside, or any once the domain is warm).
  enum class Admission { Entered, Closed, Cold };
  Admission Enter(bool trusted);
  void Leave();
  // Closes the gate and waits at most `limit` until no thread is inside; the count that stayed.
  int CloseGate(std::chrono::milliseconds limit);
  // Set once the main thread has made the first call into the domain; workers wait for it.
  bool IsWarm() const { return warm_.load(std::memory_order_acquire); }
  void MarkWarm() { warm_.store(true, std::memory_order_release); }

  // GC handles held by ScriptRefs, freed with Kill before the unload; afterwards Mono reuses their
  // numbers, so a dead state frees and reads none.
  uint32_t NewHandle(MonoObject* object);     // 0 once dead
  uint32_t CopyHandle(uint32_t handle);       // a second handle to the same object; 0 once dead
  void FreeHandle(uint32_t handle);           // nothing once dead
  MonoObject* Target(uint32_t handle) const;  // null once dead
  bool IsAlive() const { return alive_.load(std::memory_order_acquire); }
  // Frees every handle and makes the state dead.
  void Kill();

  // Images loaded into the domain, the facade's first.
  void AddImage(MonoImage* image, bool isScript);
  std::vector<MonoImage*> Images() const;
  bool IsScriptImage(MonoImage* image) const;
  bool facadeLoaded = false;  // main thread only

  // The first call of each method runs alone (FirstCallGuard): Mono compiles per-domain code (the
  // method, its invoke wrappers) on first use, and concurrent first compiles leave the domain with
  // a sticky TypeLoadException.
  std::recursive_mutex firstCallMutex;
  bool WasCalled(MonoMethod* method) const;
  void MarkCalled(MonoMethod* method);

  // Types whose statics were found reachable (closed, initializer run without throwing).
  bool StaticsReady(MonoClass* klass) const;
  void MarkStaticsReady(MonoClass* klass);

  // Lookups, cached for the domain's life.
  MonoClass* FindClass(std::string_view fullName);
  MonoMethod* FindMethod(MonoClass* klass, std::string_view name, int parameterCount);

  // The fast path's guard assembly (FastGuard), loaded into the domain on first use.
  MonoImage* fastPathGuards = nullptr;

  RedirectionTable redirections;
  DelegateRegistry delegates;
  AdaptorRegistry adaptors;
  ValueTypeFactories valueTypes;

 private:
  MonoClass* SearchClass(std::string_view fullName) const;

  std::mutex gateMutex_;
  std::condition_variable gateDrained_;
  int inside_ = 0;
  bool open_ = true;
  std::atomic<bool> warm_{false};

  mutable std::mutex handleMutex_;
  std::unordered_set<uint32_t> handles_;
  std::atomic<bool> alive_{true};

  mutable std::mutex cacheMutex_;
  std::vector<MonoImage*> images_;
  std::vector<MonoImage*> scriptImages_;
  std::unordered_map<std::string, MonoClass*> classes_;
  std::map<std::tuple<MonoClass*, std::string, int>, MonoMethod*, std::less<>> methods_;
  std::unordered_set<MonoMethod*> called_;
  std::unordered_set<MonoClass*> staticsReady_;
};

}  // namespace script
