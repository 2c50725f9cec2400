#include "platform/script/ScriptDomain.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/object.h>
#include <mono/metadata/tokentype.h>

#include "platform/device/Debug.h"
#include "platform/script/CallReadiness.h"
#include "platform/script/DomainScope.h"
#include "platform/script/DomainState.h"
#include "platform/script/ImageLoader.h"
#include "platform/script/Invocation.h"
#include "platform/script/ManagedException.h"
#include "platform/script/Marshal.h"
#include "platform/script/Runtime.h"
#include "platform/script/ScriptThreads.h"
#include "platform/script/ThreadAttachment.h"

namespace script {
namespace {

std::string Label(const DomainState& state) {
  return "script domain #" + std::to_string(state.serial);
}

bool OnMainThread(std::string_view what) {
  if (Runtime::IsMainThread()) return true;
  engine::Debug::LogError(std::string(what) + " is only allowed on the main thread");
  return false;
}

// How long a dispose waits for the threads in the domain to stop, at the gate and in the unload.
constexpr auto kStopLimit = std::chrono::seconds(3);

// Mono's unload waits without limit for the domain's threads to stop, and a thread looping in a
// finally block never does: unloads run on a thread of their own (attached once, reused), waited
// for at most kStopLimit. False when the unload has not finished by then; that thread stays stuck
// in it and the next unload gets a new one.
bool Unload(DomainState& state) {
  struct Unloader {
    std::mutex mutex;
    std::condition_variable changed;
    MonoDomain* pending = nullptr;
    std::string label;
    bool done = false;
  };
  static std::shared_ptr<Unloader> unloader;  // main thread only
  if (!unloader) {
    unloader = std::make_shared<Unloader>();
    std::thread([self = unloader] {
      ThreadAttachment::Ensure();  // to the root domain
      std::unique_lock lock(self->mutex);
      while (true) {
        self->changed.wait(lock, [&] { return self->pending != nullptr; });
        MonoDomain* domain = std::exchange(self->pending, nullptr);
        const std::string label = self->label;
        lock.unlock();
        MonoObject* exception = nullptr;
        mono_domain_try_unload(domain, &exception);
        if (exception) LogManagedException("unloading " + label, exception);
        lock.lock();
        self->done = true;
        self->changed.notify_all();
      }
    }).detach();
  }
  std::unique_lock lock(unloader->mutex);
  unloader->pending = state.domain;
  unloader->label = Label(state);
  unloader->done = false;
  unloader->changed.notify_all();
  if (unloader->changed.wait_for(lock, kStopLimit, [&] { return unloader->done; })) return true;
  lock.unlock();
  unloader.reset();
  return false;
}

// A domain whose threads did not stop stays loaded for the rest of the run; its state stays too,
// since those threads may still call natives (which find it dead and do nothing).
void LeaveBehind(std::shared_ptr<DomainState> state, int nativeThreadsInside) {
  std::string stayed;
  for (const std::string& name : ScriptThreads::Running(state->serial))
    stayed += (stayed.empty() ? "" : ", ") + ("\"" + name + "\"");
  if (nativeThreadsInside > 0) {
    stayed += (stayed.empty() ? "" : ", ") + std::to_string(nativeThreadsInside) +
              " native thread(s) inside a script call";
  }
  engine::Debug::LogError(
      Label(*state) + ": threads did not stop within " + std::to_string(kStopLimit.count()) +
      " s (" + (stayed.empty() ? std::string("unknown") : stayed) + "); the domain is left loaded");
  static std::vector<std::shared_ptr<DomainState>> leftBehind;  // main thread only
  leftBehind.push_back(std::move(state));
}

}  // namespace

ScriptDomain::ScriptDomain(std::shared_ptr<DomainState> state) : state_(std::move(state)) {
  // A plain back pointer; the destructor resets it because the state may live on with other
  // holders.
  state_->owner = this;
}

std::shared_ptr<ScriptDomain> ScriptDomain::Create() {
  if (!Runtime::AwaitStart()) {
    engine::Debug::LogError("script domain: the script runtime is not started");
    return nullptr;
  }
  if (!OnMainThread("creating a script domain")) return nullptr;
  static std::atomic<uint64_t> serials{0};
  if (const uint64_t budget = Runtime::DomainBudget(); budget && serials >= budget) {
    engine::Debug::LogError("script domain: the budget of " + std::to_string(budget) +
                            " script domains per run is used up (interpreter mode never returns "
                            "what a domain used); restart the app to load the scripts again");
    return nullptr;
  }
  const uint64_t serial = ++serials;
  std::string name = "script#" + std::to_string(serial);
  MonoDomain* monoDomain = mono_domain_create_appdomain(name.data(), nullptr);
  if (!monoDomain) {
    engine::Debug::LogError("script domain: Mono refused to create " + name);
    return nullptr;
  }
  auto state = std::make_shared<DomainState>(serial, monoDomain);
  state->Publish();
  std::shared_ptr<ScriptDomain> domain(new ScriptDomain(state));
  const AssemblyImage& facade = Runtime::Settings().facade;
  if (!facade.bytes.empty()) {
    DomainScope scope(*state);
    state->facadeLoaded = scope && LoadImageBytes(*state, facade, false);
  }
  return domain;
}

ScriptDomain::~ScriptDomain() {
  Dispose();
  state_->owner = nullptr;
}

void ScriptDomain::Dispose() {
  if (!IsAlive()) return;
  if (!OnMainThread("disposing " + Label(*state_))) return;
  if (DomainScope::IsInside(*state_)) {
    engine::Debug::LogError(Label(*state_) + " cannot be disposed from inside one of its calls");
    return;
  }
  const int nativeThreadsInside = state_->CloseGate(kStopLimit);
  state_->Kill();  // handles go before the unload: Mono reuses their numbers afterwards
  // With a native thread still inside, unloading would crash it: the domain stays.
  if (nativeThreadsInside > 0 || !Unload(*state_)) {
    LeaveBehind(state_, nativeThreadsInside);
    return;
  }
  state_->Withdraw();
}

bool ScriptDomain::IsAlive() const {
  return state_->IsAlive();
}

uint64_t ScriptDomain::Serial() const {
  return state_->serial;
}

bool ScriptDomain::LoadAssembly(const AssemblyImage& image) {
  if (!OnMainThread("loading a script image")) return false;
  DomainScope scope(*state_);
  if (!scope) {
    engine::Debug::LogError(Label(*state_) + " is disposed; image " + image.name + " not loaded");
    return false;
  }
  return LoadImageBytes(*state_, image, true) != nullptr;
}

ScriptType ScriptDomain::GetType(std::string_view fullName) const {
  DomainScope scope(*state_);
  if (!scope) return {};
  MonoClass* klass = state_->FindClass(fullName);
  return klass ? ScriptType(state_, klass) : ScriptType();
}

std::vector<ScriptType> ScriptDomain::LoadedTypes() const {
  std::vector<ScriptType> types;
  DomainScope scope(*state_);
  if (!scope) return types;
  for (MonoImage* image : state_->Images()) {
    const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    // Rows count from 1 and are combined with the table's token type, so row 2 gives 0x02000002. A
    // table of three rows yields at most two types, as a class Mono cannot resolve is skipped.
    for (int row = 2; row <= rows; ++row) {  // row 1 is <Module>
      if (MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | row)) {
        types.emplace_back(state_, klass);
      }
    }
  }
  return types;
}

InvokeResult ScriptDomain::Invoke(std::string_view typeName, std::string_view methodName,
                                  const std::vector<ScriptValue>& arguments) const {
  DomainScope scope(*state_);
  if (!scope) return {InvokeStatus::Unavailable, {}};
  MonoClass* klass = state_->FindClass(typeName);
  MonoMethod* method =
      klass ? state_->FindMethod(klass, methodName, static_cast<int>(arguments.size())) : nullptr;
  if (!method) return {InvokeStatus::NotFound, {}};
  return InvokeMethod(state_, method, nullptr, arguments);
}

InvokeResult ScriptDomain::Invoke(const ScriptRef& instance, std::string_view methodName,
                                  const std::vector<ScriptValue>& arguments) const {
  DomainScope scope(*state_);
  if (!scope) return {InvokeStatus::Unavailable, {}};
  // A reference owned by another domain ends as NotFound, since its object must not be used in
  // this one.
  MonoObject* target = instance.Owner() == state_ ? instance.Get() : nullptr;
  if (!target) return {InvokeStatus::NotFound, {}};
  // The lookup starts from the object's actual class, which may derive from the type the caller
  // has in mind.
  MonoMethod* method = state_->FindMethod(mono_object_get_class(target), methodName,
                                          static_cast<int>(arguments.size()));
  if (!method) return {InvokeStatus::NotFound, {}};
  return InvokeMethod(state_, method, target, arguments);
}

ScriptValue ScriptDomain::DefaultValue(const ScriptType& type) const {
  DomainScope scope(*state_);
  MonoClass* klass = type.Class();
  if (!scope || !klass || type.Owner() != state_ || !mono_class_is_valuetype(klass) ||
      HasOpenTypeParameters(klass)) {
    return std::monostate{};
  }
  // The factory is looked up by class name. When it gives nothing, Mono allocates a zero-filled
  // box, so a struct of two ints reads 0 and 0.
  if (auto made = state_->valueTypes.Make(ClassName(klass))) return *made;
  return FromManaged(state_, mono_class_get_type(klass), mono_object_new(state_->domain, klass));
}

// The registries are part of the shared state, which Dispose does not destroy, so these references
// last as long as the state does.
RedirectionTable& ScriptDomain::Redirections() {
  return state_->redirections;
}
DelegateRegistry& ScriptDomain::Delegates() {
  return state_->delegates;
}
AdaptorRegistry& ScriptDomain::Adaptors() {
  return state_->adaptors;
}
ValueTypeFactories& ScriptDomain::ValueTypes() {
  return state_->valueTypes;
}

}  // namespace script
