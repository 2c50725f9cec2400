#include "platform/script/CallReadiness.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include "platform/script/ManagedException.h"

namespace script {
namespace {

// Reflection's ContainsGenericParameters of a System.Type or MethodBase; a failing read counts as
// open, so that nothing is called on it.
bool ContainsGenericParameters(MonoObject* reflection) {
  if (!reflection) return true;
  for (MonoClass* k = mono_object_get_class(reflection); k; k = mono_class_get_parent(k)) {
    MonoProperty* property = mono_class_get_property_from_name(k, "ContainsGenericParameters");
    MonoMethod* getter = property ? mono_property_get_get_method(property) : nullptr;
    if (!getter) continue;
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(mono_object_get_virtual_method(reflection, getter),
                                             reflection, nullptr, &exception);
    return exception || !result || *static_cast<MonoBoolean*>(mono_object_unbox(result)) != 0;
  }
  return true;
}

// RuntimeHelpers.RunClassConstructor, which reports a throwing initializer as a
// TypeInitializationException. Both of its one-parameter forms (RuntimeTypeHandle, IntPtr) take the
// type's MonoType* as their only field or value.
MonoMethod* RunClassConstructor() {
  static MonoMethod* const method = [] {
    MonoClass* helpers = mono_class_from_name(mono_get_corlib(), "System.Runtime.CompilerServices",
                                              "RuntimeHelpers");
    return helpers ? mono_class_get_method_from_name(helpers, "RunClassConstructor", 1) : nullptr;
  }();
  return method;
}

}  // namespace

bool HasOpenTypeParameters(MonoClass* klass) {
  return ContainsGenericParameters(reinterpret_cast<MonoObject*>(
      mono_type_get_object(mono_domain_get(), mono_class_get_type(klass))));
}

bool HasOpenTypeParameters(MonoMethod* method) {
  return ContainsGenericParameters(
      reinterpret_cast<MonoObject*>(mono_method_get_object(mono_domain_get(), method, nullptr)));
}

bool InitializeType(MonoClass* klass, std::string_view what) {
  MonoMethod* run = RunClassConstructor();
  if (!run) return true;  // corlib without it: leave the initializer to Mono
  MonoType* handle = mono_class_get_type(klass);
  void* arguments[] = {&handle};
  MonoObject* exception = nullptr;
  mono_runtime_invoke(run, nullptr, arguments, &exception);
  if (!exception) return true;
  LogManagedException(what, exception);
  return false;
}

}  // namespace script
