/*
 * Keeps what the layer knows about one script domain, under three separate mutexes: one for the
 * gate that counts threads inside, one for the table of GC handles, and one for images, lookups
 * and readiness marks. A process-wide table indexed by Mono's domain id leads from a domain back
 * to its state. Teardown relies on the gate to drain threads and on Kill to release the handles.
 */
#include "platform/script/DomainState.h"

#include <algorithm>
#include <array>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/object.h>

namespace script {
namespace {

// Mono reuses domain ids; a published state is found by the id of its live domain.
constexpr size_t kMaxDomainIds = 4096;
std::array<std::atomic<DomainState*>, kMaxDomainIds> g_byId{};

// Gives 0 for a null domain, for id 0 and for ids from 4096 up. Callers take 0 as no slot, so a
// domain beyond the table is not published and Of finds nothing for it.
size_t IdOf(MonoDomain* domain) {
  const int id = domain ? mono_domain_get_id(domain) : -1;
  return id > 0 && static_cast<size_t>(id) < kMaxDomainIds ? static_cast<size_t>(id) : 0;
}

// Splits "Ns.Outer/Inner" (or '+') into namespace, outer name and nested names.
struct TypePath {
  std::string nameSpace;
  std::vector<std::string> names;
};

// "Game.Ui.Panel/Row/Cell" gives the namespace "Game.Ui" and the names Panel, Row, Cell. There is
// at least one name, though it may be empty.
TypePath ParseTypePath(std::string_view fullName) {
  TypePath path;
  const size_t nested = fullName.find_first_of("/+");
  const std::string_view outer = fullName.substr(0, nested);
  const size_t dot = outer.rfind('.');
  if (dot != std::string_view::npos) path.nameSpace = std::string(outer.substr(0, dot));
  path.names.emplace_back(dot == std::string_view::npos ? outer : outer.substr(dot + 1));
  for (size_t at = nested; at != std::string_view::npos;) {
    const size_t next = fullName.find_first_of("/+", at + 1);
    // For the last name, next is npos and the count is huge; substr clips it to the end of the
    // string.
    path.names.emplace_back(fullName.substr(at + 1, next - at - 1));
    at = next;
  }
  return path;
}

MonoClass* NestedClass(MonoClass* outer, const std::string& name) {
  void* iterator = nullptr;
  while (MonoClass* nested = mono_class_get_nested_types(outer, &iterator)) {
    if (name == mono_class_get_name(nested)) return nested;
  }
  return nullptr;
}

// Mono is asked for the outermost type by namespace and name, then each further name is searched
// among the nested types of the one before.
MonoClass* ClassInImage(MonoImage* image, const TypePath& path) {
  MonoClass* klass = mono_class_from_name(image, path.nameSpace.c_str(), path.names[0].c_str());
  for (size_t i = 1; klass && i < path.names.size(); ++i)
    klass = NestedClass(klass, path.names[i]);
  return klass;
}

// Images are tried in load order and the class library last, so a type in a loaded image hides one
// of the same name there.
MonoClass* SearchPath(const std::vector<MonoImage*>& images, const TypePath& path) {
  for (const std::string& name : path.names) {
    if (name.empty()) return nullptr;
  }
  for (MonoImage* image : images) {
    if (MonoClass* klass = ClassInImage(image, path)) return klass;
  }
  return ClassInImage(mono_get_corlib(), path);
}

}  // namespace

DomainState::DomainState(uint64_t serialNumber, MonoDomain* monoDomain)
    : serial(serialNumber), domain(monoDomain) {}

DomainState* DomainState::Current() {
  return Of(mono_domain_get());
}

DomainState* DomainState::Of(MonoDomain* monoDomain) {
  const size_t id = IdOf(monoDomain);
  DomainState* state = id ? g_byId[id].load(std::memory_order_acquire) : nullptr;
  // The slot may hold the state of another domain that had the same id, hence the comparison.
  return state && state->domain == monoDomain ? state : nullptr;
}

void DomainState::Publish() {
  if (const size_t id = IdOf(domain)) g_byId[id].store(this, std::memory_order_release);
}

void DomainState::Withdraw() {
  if (const size_t id = IdOf(domain)) {
    DomainState* expected = this;
    // Clears the slot only while it still holds this state, so a newer state published under a
    // reused id stays.
    g_byId[id].compare_exchange_strong(expected, nullptr);
  }
}

// The open test and the count share one lock, so a thread is either refused or seen by CloseGate.
DomainState::Admission DomainState::Enter(bool trusted) {
  std::lock_guard lock(gateMutex_);
  if (!open_) return Admission::Closed;
  if (!trusted) return Admission::Cold;
  ++inside_;
  return Admission::Entered;
}

void DomainState::Leave() {
  std::lock_guard lock(gateMutex_);
  if (--inside_ == 0) gateDrained_.notify_all();
}

// The gate stays closed even when the wait times out with threads still inside.
int DomainState::CloseGate(std::chrono::milliseconds limit) {
  std::unique_lock lock(gateMutex_);
  open_ = false;
  gateDrained_.wait_for(lock, limit, [&] { return inside_ == 0; });
  return inside_;
}

// Life is checked under the mutex that Kill holds, so no handle can be added once the set has been
// emptied.
uint32_t DomainState::NewHandle(MonoObject* object) {
  std::lock_guard lock(handleMutex_);
  if (!IsAlive()) return 0;
  const uint32_t handle = mono_gchandle_new(object, false);
  handles_.insert(handle);
  return handle;
}

uint32_t DomainState::CopyHandle(uint32_t handle) {
  std::lock_guard lock(handleMutex_);
  if (!IsAlive()) return 0;
  // Reads the target directly, because Target would lock the same non-recursive mutex again.
  const uint32_t copy = mono_gchandle_new(mono_gchandle_get_target(handle), false);
  handles_.insert(copy);
  return copy;
}

void DomainState::FreeHandle(uint32_t handle) {
  std::lock_guard lock(handleMutex_);
  // A number that is not in the set, such as 0, is ignored.
  if (IsAlive() && handles_.erase(handle)) mono_gchandle_free(handle);
}

MonoObject* DomainState::Target(uint32_t handle) const {
  std::lock_guard lock(handleMutex_);
  return IsAlive() ? mono_gchandle_get_target(handle) : nullptr;
}

void DomainState::Kill() {
  std::lock_guard lock(handleMutex_);
  for (uint32_t handle : handles_)
    mono_gchandle_free(handle);
  handles_.clear();
  alive_.store(false, std::memory_order_release);
}

void DomainState::AddImage(MonoImage* image, bool isScript) {
  std::lock_guard lock(cacheMutex_);
  images_.push_back(image);
  if (isScript) scriptImages_.push_back(image);
}

std::vector<MonoImage*> DomainState::Images() const {
  std::lock_guard lock(cacheMutex_);
  return images_;
}

bool DomainState::IsScriptImage(MonoImage* image) const {
  std::lock_guard lock(cacheMutex_);
  return std::find(scriptImages_.begin(), scriptImages_.end(), image) != scriptImages_.end();
}

// Runs with cacheMutex_ held by FindClass and so reads images_ directly; Images() would lock
// again. "Game.Outer.Inner" is tried as Inner in "Game.Outer", then as Outer/Inner in "Game", then
// as Game/Outer/Inner without a namespace.
MonoClass* DomainState::SearchClass(std::string_view fullName) const {
  TypePath path = ParseTypePath(fullName);
  if (MonoClass* klass = SearchPath(images_, path)) return klass;
  // Mono names nested types "Ns.Outer.Inner": move trailing namespace parts into the nesting.
  while (!path.nameSpace.empty()) {
    const size_t dot = path.nameSpace.rfind('.');
    path.names.insert(path.names.begin(),
                      dot == std::string::npos ? path.nameSpace : path.nameSpace.substr(dot + 1));
    path.nameSpace = dot == std::string::npos ? std::string() : path.nameSpace.substr(0, dot);
    if (MonoClass* klass = SearchPath(images_, path)) return klass;
  }
  return nullptr;
}

bool DomainState::WasCalled(MonoMethod* method) const {
  std::lock_guard lock(cacheMutex_);
  return called_.count(method) > 0;
}

void DomainState::MarkCalled(MonoMethod* method) {
  std::lock_guard lock(cacheMutex_);
  called_.insert(method);
}

bool DomainState::StaticsReady(MonoClass* klass) const {
  std::lock_guard lock(cacheMutex_);
  return staticsReady_.count(klass) > 0;
}

void DomainState::MarkStaticsReady(MonoClass* klass) {
  std::lock_guard lock(cacheMutex_);
  staticsReady_.insert(klass);
}

MonoClass* DomainState::FindClass(std::string_view fullName) {
  std::lock_guard lock(cacheMutex_);
  const std::string key(fullName);
  if (auto it = classes_.find(key); it != classes_.end()) return it->second;
  MonoClass* klass = SearchClass(fullName);
  if (klass) classes_.emplace(key, klass);  // misses are not cached: a later load may add the type
  return klass;
}

MonoMethod* DomainState::FindMethod(MonoClass* klass, std::string_view name, int parameterCount) {
  std::lock_guard lock(cacheMutex_);
  auto key = std::make_tuple(klass, std::string(name), parameterCount);
  if (auto it = methods_.find(key); it != methods_.end()) return it->second;
  MonoMethod* method = nullptr;
  const std::string methodName(name);
  // Starts at the class itself and climbs, so the nearest declaration wins over one in a base
  // class.
  for (MonoClass* k = klass; k && !method; k = mono_class_get_parent(k)) {
    method = mono_class_get_method_from_name(k, methodName.c_str(), parameterCount);
  }
  // Unlike in FindClass, a miss is stored as null, and later calls with the same key return null
  // without searching.
  methods_.emplace(std::move(key), method);
  return method;
}

}  // namespace script
