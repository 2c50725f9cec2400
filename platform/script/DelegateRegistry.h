#pragma once
// A domain's rules for script callbacks handed to native code. A delegate of a plain callback type
// (System.Action, System.Action<...>, System.Func<...>) crosses when its shape is registered (the
// argument-less callback needs none); a delegate of a named callback type crosses when a converter
// is registered for that type and the shape it wraps is available. Anything else fails in the
// script call that hands it over. DelegateShape::kScriptInstance in a registered shape or callback
// type stands for any script type, also as a type argument ("System.Predicate<<script instance>>").

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <mono/metadata/object-forward.h>

#include "platform/script/DelegateShape.h"
#include "platform/script/ScriptCallback.h"

namespace script {

class DomainState;

// Turns the plain callback of a script delegate into the callback of a named callback type.
using DelegateConverter = std::function<ScriptCallback(const ScriptCallback& plain)>;

class DelegateRegistry {
 public:
  // Repeated shapes are accepted.
  void RegisterMethodShape(std::vector<std::string> parameters);
  void RegisterFunctionShape(std::vector<std::string> parameters, std::string result);
  bool HasShape(const DelegateShape& shape) const;
  // Every registration, in order, repeats included.
  std::vector<DelegateShape> Shapes() const;
  // Whether the script delegate behind `plain` has `shape` (script types match kScriptInstance).
  bool Fits(const ScriptCallback& plain, const DelegateShape& shape) const;

  // Per named callback type (Mono's type name, "Fixture.Filter"); a later converter replaces an
  // earlier one.
  void RegisterConverter(std::string callbackType, DelegateConverter converter);
  bool HasConverter(std::string_view callbackType) const;
  size_t ConverterCount() const;
  // What the converter registered for `callbackType` makes of `plain`; empty without a converter.
  ScriptCallback Convert(std::string_view callbackType, const ScriptCallback& plain) const;

  // The callback for `delegate` handed over by a script of `state`, or an empty one with `error`
  // set when the rules refuse it. A null delegate gives an empty callback without error.
  ScriptCallback Adopt(DomainState& state, MonoObject* delegate, std::string& error) const;

 private:
  bool Accepts(DomainState& state, MonoObject* delegate, const DelegateShape& shape) const;

  mutable std::mutex mutex_;
  std::vector<DelegateShape> shapes_;
  std::map<std::string, DelegateConverter, std::less<>> converters_;
};

}  // namespace script
