/*
 * Wraps script objects in native classes whose methods call the script's implementation. Each
 * constructor resolves its methods once through MemberOf, and the later calls invoke them on the
 * held instance. The adaptor functions at the end describe which class-library types a wrapper
 * serves and supply a factory that builds it from an instance.
 */
#include "platform/script/StandardAdaptors.h"

#include <utility>
#include <variant>

#include "platform/device/TextEncoding.h"
#include "platform/script/DomainState.h"
#include "platform/script/ScriptType.h"

namespace script {
namespace {

constexpr const char* kEnumerator = "System.Collections.IEnumerator";
constexpr const char* kGenericEnumerator = "System.Collections.Generic.IEnumerator<System.Object>";
constexpr const char* kDisposable = "System.IDisposable";
constexpr const char* kException = "System.Exception";
constexpr const char* kStateMachine = "System.Runtime.CompilerServices.IAsyncStateMachine";

// The member of a class-library type, called on an instance: the instance's implementation runs.
// None when the instance's class is not of that type.
ScriptMethod MemberOf(const ScriptRef& instance, const char* typeName, const char* name,
                      int parameterCount) {
  std::shared_ptr<DomainState> owner = instance.Owner();
  if (!owner) return {};
  // FindClass may come back with null; the view is then empty and the check below returns no
  // method.
  const ScriptType declaring(owner, owner->FindClass(typeName));
  const ScriptType type = instance.Type();
  // IsSubclassOf is strict, so equality is tested separately; without it an instance of exactly
  // System.Exception would be turned away.
  if (!declaring || !(type == declaring || type.IsSubclassOf(declaring))) return {};
  // Looked up on the declaring type, not on the instance's class: a C# class that implements an
  // interface member explicitly stores it under a qualified name, and a search for "MoveNext"
  // there would miss it.
  return declaring.Method(name, parameterCount);
}

// StandIn must be constructible from a ScriptRef. The factory hides its type behind
// shared_ptr<void>, which still destroys it as a StandIn; whoever uses the pointer has to cast it
// back to that same type.
template <class StandIn>
CrossBindingAdaptor AdaptorOf(std::string baseType, std::string adaptorType,
                              std::vector<std::string> alsoServes = {}) {
  return {std::move(baseType), std::move(adaptorType),
          [](const ScriptRef& instance) -> std::shared_ptr<void> {
            return std::make_shared<StandIn>(instance);
          },
          std::move(alsoServes)};
}

}  // namespace

// instance_ is declared first and so is initialized first. The lookups must read the member,
// because the parameter has already been moved from. Any of the methods can end up empty, as
// dispose_ does for an instance that is not IDisposable.
ScriptEnumerator::ScriptEnumerator(ScriptRef instance)
    : instance_(std::move(instance)),
      moveNext_(MemberOf(instance_, kEnumerator, "MoveNext", 0)),
      current_(MemberOf(instance_, kEnumerator, "get_Current", 0)),
      reset_(MemberOf(instance_, kEnumerator, "Reset", 0)),
      dispose_(MemberOf(instance_, kDisposable, "Dispose", 0)) {}

bool ScriptEnumerator::MoveNext() const {
  const InvokeResult result = moveNext_.Invoke(instance_);
  const bool* more = std::get_if<bool>(&result.value);
  // True needs a successful call as well as a bool result of true, so a loop over MoveNext ends on
  // failure instead of running forever.
  return result.Ok() && more && *more;
}

ScriptValue ScriptEnumerator::Current() const {
  return current_.Invoke(instance_).value;
}

void ScriptEnumerator::Reset() const {
  reset_.Invoke(instance_);
}

void ScriptEnumerator::Dispose() const {
  dispose_.Invoke(instance_);
}

// Both getters are virtual in the class library, so an override in the script's exception class
// supplies the text.
ScriptException::ScriptException(ScriptRef instance)
    : instance_(std::move(instance)),
      message_(MemberOf(instance_, kException, "get_Message", 0)),
      stackTrace_(MemberOf(instance_, kException, "get_StackTrace", 0)) {}

std::string ScriptException::Message() const {
  return Text(message_);
}

std::string ScriptException::StackTrace() const {
  return Text(stackTrace_);
}

std::string ScriptException::Text(const ScriptMethod& getter) const {
  const InvokeResult result = getter.Invoke(instance_);
  // A result that is not a text gives an empty string, for example the null stack trace of an
  // exception that was never thrown.
  const auto* text = std::get_if<std::u16string>(&result.value);
  return text ? engine::Utf16ToUtf8(*text) : std::string();
}

ScriptStateMachine::ScriptStateMachine(ScriptRef instance)
    : instance_(std::move(instance)),
      moveNext_(MemberOf(instance_, kStateMachine, "MoveNext", 0)),
      setStateMachine_(MemberOf(instance_, kStateMachine, "SetStateMachine", 1)) {}

void ScriptStateMachine::MoveNext() const {
  moveNext_.Invoke(instance_);
}

void ScriptStateMachine::SetStateMachine(const ScriptRef& stateMachine) const {
  // The braces make a list of one argument, matching the parameter count of 1 used in the lookup.
  setStateMachine_.Invoke(instance_, {stateMachine});
}

CrossBindingAdaptor EnumeratorAdaptor() {
  // One wrapper serves all three types because its members come from the plain IEnumerator, which
  // the generic one extends. For an instance that is only IDisposable, just Dispose finds a
  // method.
  return AdaptorOf<ScriptEnumerator>(kGenericEnumerator, "ScriptEnumerator",
                                     {kEnumerator, kDisposable});
}

CrossBindingAdaptor ExceptionAdaptor() {
  return AdaptorOf<ScriptException>(kException, "ScriptException");
}

CrossBindingAdaptor AsyncStateMachineAdaptor() {
  return AdaptorOf<ScriptStateMachine>(kStateMachine, "ScriptStateMachine");
}

}  // namespace script
