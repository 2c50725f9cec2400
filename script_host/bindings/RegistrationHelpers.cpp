#include "script_host/bindings/RegistrationHelpers.h"

#include "framework/ClassBindNonComponentAdapter.h"
#include "framework/ComponentAdapter.h"
#include "platform/script/AdaptorRegistry.h"
#include "platform/script/ScriptDomain.h"
#include "platform/script/StandardAdaptors.h"
#include "platform/script/ValueTypeFactories.h"
#include "script_host/SampleAdaptors.h"
#include "script_host/bindings/DelegateConverterList.h"
#include "script_host/bindings/DelegateShapeLists.h"
#include "script_host/bindings/JsonMapperEntries.h"

namespace Vexa::Helper {

// The app's adaptor classes in their order.
void RegisterCrossBindingAdaptorHelper::Register(script::ScriptDomain& domain) {
  for (script::CrossBindingAdaptor& adaptor : std::vector<script::CrossBindingAdaptor>{
           script::EnumeratorAdaptor(),
           script::ExceptionAdaptor(),
           script::AsyncStateMachineAdaptor(),
           ComponentAdapter::Binding(),
           ExampleAPIAdapter::Binding(),
           GenericExampleAdapter::OverScriptType(),
           GenericExampleAdapter::OverItsAdaptor(),
           Qorvane::Core::DO_NOT_USE::ClassBindNonComponentAdapter::Binding(),
       })
    domain.Adaptors().Register(std::move(adaptor));
}
RegisterCLRMethodRedirectionHelper::RegisterCLRMethodRedirectionHelper()
    : redirections(EngineMethodRedirections(delayedCalls_)) {}

void RegisterCLRMethodRedirectionHelper::Register(script::ScriptDomain& domain) {
  for (const auto& [method, handler] : redirections)
    domain.Redirections().Register(method, handler);
  for (const char* nullable : {"System.Nullable<System.Boolean>", "System.Nullable<System.UInt32>",
                               "System.Nullable<System.UInt64>"}) {
    domain.ValueTypes().Register(nullable, [] { return script::ScriptValue(); });
  }
}

namespace {

void RegisterShapes(script::DelegateRegistry& registry,
                    const std::vector<script::DelegateShape>& shapes) {
  for (const script::DelegateShape& shape : shapes) {
    if (shape.IsFunction()) {
      registry.RegisterFunctionShape(shape.parameters, shape.result);
    } else {
      registry.RegisterMethodShape(shape.parameters);
    }
  }
}

}  // namespace

void RegisterFunctionDelegateHelper::Register(script::ScriptDomain& domain) {
  RegisterShapes(domain.Delegates(), FunctionDelegateShapes());
}

void RegisterMethodDelegateHelper::Register(script::ScriptDomain& domain) {
  RegisterShapes(domain.Delegates(), MethodDelegateShapes());
}

void RegisterDelegateConvertorHelper::Register(script::ScriptDomain& domain) {
  const std::vector<ConverterRow>& rows = DelegateConverterRows();
  if (converters_.empty()) {
    for (const ConverterRow& row : rows)
      converters_.push_back(MakeDelegateConverter(row.wrapped));
  }
  for (size_t i = 0; i < rows.size(); ++i)
    domain.Delegates().RegisterConverter(rows[i].callbackType, converters_[i]);
}

void RegisterJsonMapperHelper::Register(script::ScriptDomain&) {
  const std::vector<BindableElement>& elements = BindableElements();
  if (bindableImporters_.empty()) {
    for (const BindableElement& element : elements)
      bindableImporters_.push_back(BindableImporter(element));
  }
  json::JsonTables& tables = json::JsonTables::Process();
  tables.RegisterExporter("System.Single", &ExportFloat);                                    // 1
  tables.RegisterImporter(json::JsonKind::String, "System.Single", FloatParse());            // 2
  tables.RegisterImporter(json::JsonKind::Double, "System.Single", &ImportFloatFromDouble);  // 3
  for (size_t i = 0; i < elements.size(); ++i) {  // 4 to 31
    const std::string key = BindableKey(elements[i]);
    tables.RegisterExporter(key, &ExportBindable);
    tables.RegisterImporter(json::JsonKind::String, key, bindableImporters_[i]);
  }
}

}  // namespace Vexa::Helper
