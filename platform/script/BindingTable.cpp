/*
 * Connects native members to scripts in two stages. Process-wide, tables gather in one locked
 * registry and their internal calls are made known to Mono once the runtime starts. Per domain,
 * Initialize enters the bindings in that domain's redirection table. A script's call then reaches
 * Dispatch, which looks up the handler in the current domain, so one entry point can lead to
 * different handlers in different domains.
 */
#include "platform/script/BindingTable.h"

#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include "platform/script/CallFrame.h"
#include "platform/script/DomainScope.h"
#include "platform/script/DomainState.h"
#include "platform/script/MethodCatalog.h"
#include "platform/script/RedirectionTable.h"
#include "platform/script/Runtime.h"
#include "platform/script/ScriptDomain.h"
#include "platform/script/ScriptError.h"

namespace script {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<BindingTable*> tables;
  std::vector<BindingTable*> registered;  // internal calls already known to Mono
  bool runtimeUp = false;                 // from the runtime's start on, tables register as added
};

// Built on first use, because tables are added before main(), when a namespace-scope registry in
// this file might not be constructed yet.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

void RegisterTable(BindingTable& table) {
  for (BoundMethod& method : table.methods) {
    // A method the catalog refuses gets no internal call.
    if (MethodCatalog::Add(method)) mono_add_internal_call(method.internalCall, method.entry);
  }
}

// The type argument of a generic member's call, or null for other members. `arguments` holds the
// addresses of the parameters, hence the extra dereference.
MonoReflectionType* TypeArgumentOf(const BoundMethod& method, void** arguments) {
  if (!method.genericParameter || method.parameters.empty() ||
      method.parameters[0] != ValueKind::Type) {
    return nullptr;
  }
  return *static_cast<MonoReflectionType**>(arguments[0]);
}

}  // namespace

void BindingTable::Initialize(ScriptDomain& domain) const {
  for (const BoundMethod& method : methods) {
    // A member without a binding is left out; calls to it raise NotSupportedException unless a
    // redirection serves it.
    if (method.binding) domain.Redirections().Register(method.key, method.binding);
  }
}

bool BindingTables::Add(BindingTable& table) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  for (const BindingTable* known : registry.tables) {
    if (std::strcmp(known->name, table.name) == 0) return false;
  }
  // Only the pointer is kept, so the table must outlive the registry's use of it.
  registry.tables.push_back(&table);
  if (registry.runtimeUp) {
    RegisterTable(table);
    registry.registered.push_back(&table);
  }
  return true;
}

const BindingTable* BindingTables::Find(std::string_view name) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  for (const BindingTable* table : registry.tables) {
    if (name == table->name) return table;
  }
  return nullptr;
}

bool BindingTables::Run(std::string_view name, ScriptDomain& domain) {
  const BindingTable* table = Find(name);
  if (!table) return false;
  // Find() has released the registry lock by now, so Initialize runs without it.
  table->Initialize(domain);
  return true;
}

void BindingTables::RegisterInternalCalls() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // Set under the same lock as the loop below, so a table added concurrently is registered either
  // by this loop or by its own Add, and none is missed.
  registry.runtimeUp = true;
  for (BindingTable* table : registry.tables) {
    // Makes a repeated call harmless: tables already registered are passed over.
    if (std::find(registry.registered.begin(), registry.registered.end(), table) !=
        registry.registered.end()) {
      continue;
    }
    RegisterTable(*table);
    registry.registered.push_back(table);
  }
}

bool OnMainThreadOrRaise(const BoundMethod& method) {
  if (Runtime::IsMainThread()) return true;
  // "Toast::ShowText(string,float,float)" -> "Toast.ShowText"
  const std::string_view key(method.key);
  const std::string_view head = key.substr(0, key.find('('));
  // Relies on the key having "::" before its '('; the 2 added below skips those colons.
  const size_t colons = head.find("::");
  std::string message(head.substr(0, colons));
  message += '.';
  message += head.substr(colons + 2);
  message += " can only be called from the main thread";
  RaiseInScript(ScriptError::InvalidOperation, message);
  return false;
}

// Runs on the calling script's thread. Failures are raised through the frame, and a call into a
// disposed domain returns with the result slot untouched.
void Dispatch(BoundMethod& method, void** arguments, void* result) {
  // Calls from threads that entered through a scope skip Mono's (slower) current-domain lookup.
  DomainState* state = DomainScope::Innermost();
  if (!state) state = DomainState::Current();
  // A thread still running in a disposed domain (until the unload stops it) calls in vain.
  if (state && !state->IsAlive()) return;
  CallFrame frame(method, state, arguments, result);
  // Without any domain state the handler is null too, so such a call ends in the same
  // NotSupportedException as an unbound member.
  const Redirection* handler =
      state ? state->redirections.Find(method, TypeArgumentOf(method, arguments)) : nullptr;
  if (!handler) {
    frame.Raise(ScriptError::NotSupported,
                std::string(method.key) + " is not bound in this script domain");
    return;
  }
  // C++ exceptions never cross the managed frames above.
  try {
    (*handler)(frame);
  } catch (const std::exception& e) {
    frame.Raise(ScriptError::InvalidOperation, std::string(method.key) + " failed: " + e.what());
  } catch (...) {
    frame.Raise(ScriptError::InvalidOperation, std::string(method.key) + " failed");
  }
}

}  // namespace script
