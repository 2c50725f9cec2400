#include "script_host/SampleAdaptors.h"

#include "platform/script/DomainState.h"
#include "platform/script/ScriptType.h"

namespace ExampleAPIAdapter {

script::CrossBindingAdaptor Binding() {
  return {kBaseType, kAdaptorType, [](const script::ScriptRef& instance) {
            auto adaptor = std::make_shared<Adaptor>();
            adaptor->SetILInstance(instance);
            return std::shared_ptr<void>(adaptor);
          }};
}

void Adaptor::ExampleMethod() {
  if (!HasInstance()) return;
  if (!exampleMethod_) exampleMethod_ = GetMethodInfo("ExampleMethod");
  InvokeScript(*exampleMethod_);
}

}  // namespace ExampleAPIAdapter

namespace GenericExampleAdapter {
namespace {

bool IsGenericExample(const script::ScriptType& type) {
  return type.Name() == "GenericExample`1" && type.Namespace().empty();
}

// The type argument T of GenericExample<T>, by the closed type's name "GenericExample<T>".
script::ScriptType TypeArgument(const script::ScriptType& closed) {
  const std::string name = closed.FullName();
  const size_t open = name.find('<');
  std::shared_ptr<script::DomainState> owner = closed.Owner();
  if (!owner || open == std::string::npos || name.back() != '>') return {};
  return script::ScriptType(owner, owner->FindClass(name.substr(open + 1, name.size() - open - 2)));
}

// A class that these adaptors carry: it derives from some GenericExample<T>.
bool CarriedByTheseAdaptors(const script::ScriptType& type) {
  for (script::ScriptType t = type.BaseType(); t; t = t.BaseType()) {
    if (IsGenericExample(t)) return true;
  }
  return false;
}

script::CrossBindingAdaptor Family(std::string family, bool overItsAdaptor) {
  return {kBaseType,
          family,
          [family](const script::ScriptRef& instance) {
            auto adaptor = std::make_shared<Adaptor>(family);
            adaptor->SetILInstance(instance);
            return std::shared_ptr<void>(adaptor);
          },
          {},
          [overItsAdaptor](const script::ScriptType& closed) {
            const script::ScriptType argument = TypeArgument(closed);
            if (!argument || !argument.IsScriptType()) return false;
            return CarriedByTheseAdaptors(argument) == overItsAdaptor;
          }};
}

}  // namespace

script::CrossBindingAdaptor OverScriptType() {
  return Family(kOverScriptType, false);
}

script::CrossBindingAdaptor OverItsAdaptor() {
  return Family(kOverItsAdaptor, true);
}

}  // namespace GenericExampleAdapter
