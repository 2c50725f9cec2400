/*
 * Decides which script delegates native code may receive, and in what form. Adopt reads the Invoke
 * signature of the delegate's class, spells its types twice, as they are and with script types
 * erased, and looks for a registered shape that fits. A plain callback type then crosses directly,
 * while a named one goes through its converter. The mutex covers the shape list and the converter
 * map; type lookups and converters run outside it.
 */
#include "platform/script/DelegateRegistry.h"

#include <cstring>

#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include "platform/script/DomainScope.h"
#include "platform/script/DomainState.h"
#include "platform/script/Marshal.h"

namespace script {
namespace {

// System.Action, System.Action<...> and System.Func<...>: the callbacks every shape maps to.
bool IsPlainCallbackType(MonoClass* klass) {
  if (std::strcmp(mono_class_get_namespace(klass), "System") != 0) return false;
  const std::string name = mono_class_get_name(klass);
  // The backtick admits generic names such as Action`1 but not a System type whose name merely
  // begins with Action.
  return name == "Action" || name.rfind("Action`", 0) == 0 || name.rfind("Func`", 0) == 0;
}

// A type name with every type a script assembly defines, also as a type argument, standing as
// kScriptInstance: "System.Collections.Generic.List<HotScript.Player>" gives
// "System.Collections.Generic.List<<script instance>>".
std::string ScriptErased(DomainState& state, const std::string& name) {
  const size_t open = name.find('<');
  if (open == std::string::npos || name.back() != '>') {
    MonoClass* klass = state.FindClass(name);
    return klass && state.IsScriptImage(mono_class_get_image(klass))
               ? DelegateShape::kScriptInstance
               : name;
  }
  // Cuts at commas of depth 0 and at the closing bracket, so a nested argument list reaches the
  // recursive call whole. With HotScript.Player a script type,
  // "System.Func<HotScript.Player,System.Int32>" becomes "System.Func<<script
  // instance>,System.Int32>". The generic type's own name is kept even when a script defines it.
  std::string out = name.substr(0, open + 1);
  int depth = 0;
  size_t start = open + 1;
  for (size_t i = start; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<') ++depth;
    // The depth falls after this test, so the final bracket is still seen at depth 0 and ends the
    // last argument.
    if ((c == ',' || i + 1 == name.size()) && depth == 0) {
      out += ScriptErased(state, name.substr(start, i - start));
      out += c;
      start = i + 1;
    }
    if (c == '>') --depth;
  }
  return out;
}

struct ActualShape {
  DelegateShape shape;
  DelegateShape erased;  // the shape's type names after ScriptErased
};

// Needs a delegate class, since the signature is that of its Invoke method. Both spellings get one
// entry per parameter, so their indexes agree.
ActualShape ShapeOf(DomainState& state, MonoClass* delegateClass) {
  ActualShape actual;
  MonoMethodSignature* signature = mono_method_signature(mono_get_delegate_invoke(delegateClass));
  actual.shape.result = TypeName(mono_signature_get_return_type(signature));
  actual.erased.result = ScriptErased(state, actual.shape.result);
  void* iterator = nullptr;
  while (MonoType* parameter = mono_signature_get_params(signature, &iterator)) {
    actual.shape.parameters.push_back(TypeName(parameter));
    actual.erased.parameters.push_back(ScriptErased(state, actual.shape.parameters.back()));
  }
  return actual;
}

// Whole names are compared: where a type has two script arguments, a registered name that spells
// out one and erases the other matches neither form.
bool TypeMatches(const std::string& registered, const std::string& actual,
                 const std::string& erased) {
  return registered == actual || registered == erased;
}

bool ShapeMatches(const DelegateShape& registered, const ActualShape& actual) {
  if (registered.parameters.size() != actual.shape.parameters.size()) return false;
  if (!TypeMatches(registered.result, actual.shape.result, actual.erased.result)) return false;
  for (size_t i = 0; i < registered.parameters.size(); ++i) {
    if (!TypeMatches(registered.parameters[i], actual.shape.parameters[i],
                     actual.erased.parameters[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

void DelegateRegistry::RegisterMethodShape(std::vector<std::string> parameters) {
  std::lock_guard lock(mutex_);
  shapes_.push_back(DelegateShape::Method(std::move(parameters)));
}

void DelegateRegistry::RegisterFunctionShape(std::vector<std::string> parameters,
                                             std::string result) {
  std::lock_guard lock(mutex_);
  shapes_.push_back(DelegateShape::Function(std::move(parameters), std::move(result)));
}

// Compares names exactly, without erasure, so a shape registered with kScriptInstance is not found
// by asking for a concrete script type.
bool DelegateRegistry::HasShape(const DelegateShape& shape) const {
  if (shape.IsArgumentless()) return true;
  std::lock_guard lock(mutex_);
  for (const DelegateShape& registered : shapes_) {
    if (registered == shape) return true;
  }
  return false;
}

std::vector<DelegateShape> DelegateRegistry::Shapes() const {
  std::lock_guard lock(mutex_);
  return shapes_;
}

// Tests the given shape alone, registered or not. An empty handle, a dead domain or a refused
// scope gives false.
bool DelegateRegistry::Fits(const ScriptCallback& plain, const DelegateShape& shape) const {
  auto state = plain.Target().Owner();
  if (!state) return false;
  DomainScope scope(*state);
  MonoObject* delegate = scope ? plain.Target().Get() : nullptr;
  return delegate && ShapeMatches(shape, ShapeOf(*state, mono_object_get_class(delegate)));
}

void DelegateRegistry::RegisterConverter(std::string callbackType, DelegateConverter converter) {
  std::lock_guard lock(mutex_);
  converters_[std::move(callbackType)] = std::move(converter);
}

bool DelegateRegistry::HasConverter(std::string_view callbackType) const {
  std::lock_guard lock(mutex_);
  return converters_.find(callbackType) != converters_.end();
}

size_t DelegateRegistry::ConverterCount() const {
  std::lock_guard lock(mutex_);
  return converters_.size();
}

ScriptCallback DelegateRegistry::Convert(std::string_view callbackType,
                                         const ScriptCallback& plain) const {
  // Copied out so that it runs unlocked: the mutex is not recursive, and a converter that asks
  // this registry would block itself.
  DelegateConverter converter;
  {
    std::lock_guard lock(mutex_);
    auto it = converters_.find(callbackType);
    if (it == converters_.end()) return {};
    converter = it->second;
  }
  return converter(plain);
}

ScriptCallback DelegateRegistry::Adopt(DomainState& state, MonoObject* delegate,
                                       std::string& error) const {
  if (!delegate) return {};
  MonoClass* klass = mono_object_get_class(delegate);
  if (!mono_class_is_delegate(klass)) {
    error = ClassName(klass) + " is not a callback";
    return {};
  }
  const ActualShape actual = ShapeOf(state, klass);
  const std::string erasedName = ScriptErased(state, ClassName(klass));
  bool known = actual.shape.IsArgumentless();
  DelegateConverter converter;
  {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < shapes_.size() && !known; ++i)
      known = ShapeMatches(shapes_[i], actual);
    // A converter for the exact type name wins over one for the erased name.
    if (auto it = converters_.find(ClassName(klass)); it != converters_.end()) {
      converter = it->second;
    } else if (auto erased = converters_.find(erasedName); erased != converters_.end()) {
      converter = erased->second;  // "System.Predicate<<script instance>>"
    }
  }
  // Named types need a shape too: System.Predicate<HotScript.Player> needs System.Boolean(<script
  // instance>), or the same with the concrete name, besides its converter.
  if (!known) {
    error =
        "callback shape " + actual.shape.ToString() + " is not registered in this script domain";
    return {};
  }
  ScriptCallback plain(ScriptRef::Hold(state.shared_from_this(), delegate), actual.shape);
  // Plain types return before the converter is looked at, so one registered for System.Action has
  // no effect here.
  if (IsPlainCallbackType(klass)) return plain;
  if (!converter) {
    error = "no delegate converter is registered for " + ClassName(klass);
    return {};
  }
  return converter(plain);
}

}  // namespace script
