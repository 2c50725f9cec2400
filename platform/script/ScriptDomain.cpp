/*
 * Creates a Mono child domain with its shared state, runs lookups and calls in it, and takes it
 * down. Create, LoadAssembly and Dispose insist on the main thread; lookups and calls enter a
 * DomainScope first and give an empty or Unavailable result when it refuses. The state is held by
 * shared_ptr and can outlive this object. Disposal keeps one order: close the gate, free the
 * handles, withdraw the state, unload.
 */
#include "platform/script/ScriptDomain.h"

#include <atomic>
#include <string>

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

// Waits until no thread is inside and no thread can enter any more.
void CloseGate(DomainState& state) {
  std::unique_lock lock(state.gateMutex);
  state.open = false;
  // The wait releases gateMutex while it sleeps and rechecks the count on each wakeup, so a
  // spurious wakeup does not end it early.
  state.gateDrained.wait(lock, [&] { return state.inside == 0; });
}

// Handles must go before the unload: Mono reuses their numbers afterwards.
void FreeHandles(DomainState& state) {
  std::lock_guard lock(state.handleMutex);
  for (uint32_t handle : state.handles)
    mono_gchandle_free(handle);
  state.handles.clear();
  // Changed under the same mutex as the handles, so IsAlive cannot report false while some are
  // still to be freed.
  state.alive = false;
}

void Unload(DomainState& state) {
  MonoDomain* root = mono_get_root_domain();
  MonoDomain* previous = mono_domain_get();
  // This thread moves to the root domain first, as it must not be running in the domain it
  // unloads.
  mono_domain_set(root, false);
  MonoObject* exception = nullptr;
  mono_domain_try_unload(state.domain, &exception);
  if (exception) LogManagedException("unloading " + Label(state), exception);
  // Going back is skipped when the previous domain is the one being unloaded.
  if (previous && previous != state.domain) mono_domain_set(previous, false);
}

}  // namespace

ScriptDomain::ScriptDomain(std::shared_ptr<DomainState> state) : state_(std::move(state)) {
  // A plain back pointer; the destructor resets it because the state may live on with other
  // holders.
  state_->owner = this;
}

std::shared_ptr<ScriptDomain> ScriptDomain::Create() {
  if (!Runtime::IsStarted()) {
    engine::Debug::LogError("script domain: the script runtime is not started");
    return nullptr;
  }
  if (!OnMainThread("creating a script domain")) return nullptr;
  static std::atomic<uint64_t> serials{0};
  // Pre-increment makes the first serial 1, and a serial is used up even when Mono then refuses
  // the domain.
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
    // A facade that fails to load does not fail Create; the domain is returned with facadeLoaded
    // false.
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
  // A thread that is inside would wait in CloseGate for itself to leave and never return.
  if (DomainScope::IsInside(*state_)) {
    engine::Debug::LogError(Label(*state_) + " cannot be disposed from inside one of its calls");
    return;
  }
  CloseGate(*state_);
  FreeHandles(*state_);
  state_->Withdraw();
  Unload(*state_);
}

bool ScriptDomain::IsAlive() const {
  std::lock_guard lock(state_->handleMutex);
  return state_->alive;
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
