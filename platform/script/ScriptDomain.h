#pragma once
// One script load: a child domain of the runtime holding the facade and the loaded script images,
// with its own registries (redirections, delegate rules, adaptors, value-type factories). Create,
// load and dispose on the main thread; other threads call in through the domain's gate.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/script/AssemblyImage.h"
#include "platform/script/ScriptType.h"
#include "platform/script/ScriptValue.h"

namespace script {

class AdaptorRegistry;
class DelegateRegistry;
class DomainState;
class RedirectionTable;
class ValueTypeFactories;

class ScriptDomain {
 public:
  // A new domain with the facade loaded (after a start in the background is awaited); null (logged)
  // when the runtime is not started, the caller is not the main thread, the run's domain budget is
  // used up, or Mono refuses.
  static std::shared_ptr<ScriptDomain> Create();
  ~ScriptDomain();
  ScriptDomain(const ScriptDomain&) = delete;
  ScriptDomain& operator=(const ScriptDomain&) = delete;

  // Closes the gate, waits until no thread is inside, frees every GC handle of the domain (its
  // ScriptRefs go inert) and unloads it from the root domain. Main thread, outside script calls;
  // repeated calls do nothing.
  void Dispose();
  bool IsAlive() const;
  // Unique per process (Mono reuses domain ids).
  uint64_t Serial() const;

  // Loads an image from bytes under a name unique to this load ("HotScript.dll#12"). A corrupt
  // image is logged and returns false.
  bool LoadAssembly(const AssemblyImage& image);

  // By full name ("HotScript.Program"; nested types with '/' or '+'), in the loaded images, then
  // the framework. Empty when absent.
  ScriptType GetType(std::string_view fullName) const;
  // Every type defined by the loaded images (facade and scripts).
  std::vector<ScriptType> LoadedTypes() const;

  // Calls a method by type name and method name with as many parameters as arguments; a missing
  // type or method does nothing (status NotFound, not logged).
  InvokeResult Invoke(std::string_view typeName, std::string_view methodName,
                      const std::vector<ScriptValue>& arguments = {}) const;
  InvokeResult Invoke(const ScriptRef& instance, std::string_view methodName,
                      const std::vector<ScriptValue>& arguments = {}) const;

  // The default instance of a value type: the registered factory's value, else a zeroed value;
  // null for reference types and open generic types.
  ScriptValue DefaultValue(const ScriptType& type) const;

  RedirectionTable& Redirections();
  DelegateRegistry& Delegates();
  AdaptorRegistry& Adaptors();
  ValueTypeFactories& ValueTypes();

  const std::shared_ptr<DomainState>& State() const { return state_; }

 private:
  explicit ScriptDomain(std::shared_ptr<DomainState> state);

  std::shared_ptr<DomainState> state_;
};

}  // namespace script
