#pragma once
// The reflection view of a type loaded in a script domain (script, facade or corlib type). A view
// of a disposed domain is inert: lookups find nothing, creation makes nothing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <mono/metadata/object-forward.h>

#include "platform/script/DomainHandle.h"
#include "platform/script/ScriptField.h"
#include "platform/script/ScriptMethod.h"
#include "platform/script/ScriptProperty.h"
#include "platform/script/ScriptValue.h"

typedef struct _MonoClass MonoClass;

namespace script {

class DomainState;

class ScriptType : public DomainHandle {
 public:
  ScriptType() = default;
  ScriptType(std::weak_ptr<DomainState> owner, MonoClass* klass);
  // The type that a script's System.Type object names; empty for anything else.
  static ScriptType FromTypeObject(const ScriptRef& typeObject);

  explicit operator bool() const { return IsLive(); }
  // Mono's type name: "HotScript.Program", "System.Action<System.Int32>".
  std::string FullName() const;
  std::string Name() const;
  std::string Namespace() const;
  bool IsValueType() const;
  bool IsInterface() const;
  // Defined by a script assembly (not the facade or the framework).
  bool IsScriptType() const;

  ScriptType BaseType() const;
  // Every interface the type implements, its base types' included.
  std::vector<ScriptType> Interfaces() const;
  // A strict subclass of `other` (or, with interfaces, an implementer of it).
  bool IsSubclassOf(const ScriptType& other, bool includeInterfaces = true) const;

  // Members declared on this type and its base types, the type's own first.
  std::vector<ScriptField> Fields() const;
  std::vector<ScriptProperty> Properties() const;
  std::vector<ScriptMethod> Methods() const;
  ScriptField Field(std::string_view name) const;
  ScriptProperty Property(std::string_view name) const;
  // By name and parameter count, on this type or the nearest base that has it; cached.
  ScriptMethod Method(std::string_view name, int parameterCount) const;

  // A new instance; with `runConstructor` the parameterless constructor runs (a missing or failing
  // one is logged and yields an empty reference), without it the fields stay zero.
  ScriptRef New(bool runConstructor = true) const;
  ScriptRef New(const std::vector<ScriptValue>& constructorArguments) const;

  MonoClass* Class() const { return class_; }
  bool operator==(const ScriptType& other) const { return class_ == other.class_; }

 private:
  MonoClass* class_ = nullptr;
};

}  // namespace script
