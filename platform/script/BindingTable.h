#pragma once
// Native members bound for scripts. Generated glue (tools/bindgen) describes each member of a table
// as a BoundMethod and adds the table by name before main(); the runtime registers every member's
// internal call at start, and Initialize(domain) makes each member's binding the domain's handler
// for it, through the domain's redirection table, so that a redirection registered earlier for the
// same member wins.

#include <cstdint>
#include <span>
#include <string_view>

namespace script {

class CallFrame;
class ScriptDomain;

// How a value crosses an internal call.
enum class ValueKind : uint8_t {
  Void,
  Bool,      // MonoBoolean
  Int,       // int32_t
  Long,      // int64_t
  Float,     // float
  Double,    // double
  String,    // MonoString*
  Object,    // MonoObject*
  Callback,  // MonoObject* of a delegate
  Type,      // MonoReflectionType* (the type argument of a generic member)
};

struct BoundMethod {
  // Identity of the member for redirections: "Zumrin.ArabicFixer::Fix(string,bool,bool)"; a
  // generic member names its type parameter: "Engine.GameObject::GetComponent<T>()".
  const char* key;
  // Mono's internal-call name of the extern that serves it.
  const char* internalCall;
  // The internal call's entry point (generated; it forwards to Dispatch).
  const void* entry;
  // The generated binding: converts the arguments, calls the C++ member, sets the result.
  void (*binding)(CallFrame& frame);
  ValueKind result;
  // Parameters of the extern, in order; a generic member's first one is its Type.
  std::span<const ValueKind> parameters;
  // The type parameter's name ("T") for a generic member, else null.
  const char* genericParameter;
  // Assigned when the runtime registers the table.
  uint32_t slot = UINT32_MAX;
};

struct BindingTable {
  const char* name;
  std::span<BoundMethod> methods;

  // Registers every member's binding with `domain` (first registration wins per member).
  void Initialize(ScriptDomain& domain) const;
};

class BindingTables {
 public:
  // Adds a table (generated glue calls this before main). A second table of the same name is
  // refused.
  static bool Add(BindingTable& table);
  static const BindingTable* Find(std::string_view name);
  // Runs the table's Initialize on `domain`; an absent table is skipped silently (returns false).
  static bool Run(std::string_view name, ScriptDomain& domain);
  // Registers the internal calls of every table added so far (the runtime's start does this;
  // tables added later register at once).
  static void RegisterInternalCalls();
};

// Called by the generated internal call of a main-thread-only member first: true on the main
// thread; elsewhere raises InvalidOperationException in the calling script ("Toast.ShowText can
// only be called from the main thread") and the member does not run.
bool OnMainThreadOrRaise(const BoundMethod& method);

// Called by a generated internal call: finds the current domain's handler for `method` and runs it
// with the call's arguments (pointers to the extern's parameters) and result slot. With no handler
// the script gets a NotSupportedException.
void Dispatch(BoundMethod& method, void** arguments, void* result);

}  // namespace script
