/*
 * Wraps Mono's embedding calls so that native code can convert values through managed methods.
 * Invocations collect a managed exception in a slot and rethrow it as ManagedError, which unwinds
 * the native frames. Methods with overloads are picked by their parameters' type names, and text
 * crosses as UTF-16. New strings and objects are made in the thread's current domain, so the right
 * domain must be entered before a call.
 */
#include "platform/json/ManagedCalls.h"

#include <cstring>
#include <initializer_list>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "platform/device/TextEncoding.h"
#include "platform/json/JsonMapperError.h"

namespace json {
namespace {

MonoObject* Invoke(MonoMethod* method, void* target, void** arguments) {
  MonoObject* exception = nullptr;
  MonoObject* result = mono_runtime_invoke(method, target, arguments, &exception);
  // The result means nothing once an exception is set, so the slot is checked first.
  if (exception) throw ManagedError(exception);
  return result;
}

// The method `name` whose parameters have exactly these type names.
MonoMethod* MethodOf(MonoClass* type, const char* name,
                     std::initializer_list<std::string_view> parameters) {
  // Mono keeps its place in this pointer, which must start null. The walk covers the methods the
  // class itself declares, not inherited ones.
  void* iterator = nullptr;
  while (MonoMethod* method = mono_class_get_methods(type, &iterator)) {
    MonoMethodSignature* signature = mono_method_signature(method);
    // Equal counts are checked before the types, so the loop below never asks for a parameter past
    // the last.
    if (std::strcmp(mono_method_get_name(method), name) != 0 ||
        mono_signature_get_param_count(signature) != parameters.size()) {
      continue;
    }
    void* at = nullptr;
    bool same = true;
    for (std::string_view expected : parameters) {
      char* actual = mono_type_get_name(mono_signature_get_params(signature, &at));
      same = same && expected == actual;
      // Mono allocates each name, so it is freed in every round, also after a mismatch.
      mono_free(actual);
    }
    if (same) return method;
  }
  throw JsonMapperError(TypeKey(type) + " has no " + name + " of the expected parameters");
}

MonoObject* InvariantCulture() {
  MonoClass* culture =
      mono_class_from_name(mono_get_corlib(), "System.Globalization", "CultureInfo");
  // A static property getter: it has neither a target nor arguments.
  return Invoke(MethodOf(culture, "get_InvariantCulture", {}), nullptr, nullptr);
}

MonoMethod* OneParameterConstructor(MonoClass* type) {
  // ".ctor" is the runtime's name for instance constructors; the match is by parameter count, not
  // by type.
  MonoMethod* constructor = mono_class_get_method_from_name(type, ".ctor", 1);
  if (!constructor) throw JsonMapperError(TypeKey(type) + " has no constructor taking a value");
  return constructor;
}

}  // namespace

std::u16string ManagedText(MonoObject* object) {
  MonoObject* exception = nullptr;
  MonoString* text = mono_object_to_string(object, &exception);
  if (exception) throw ManagedError(exception);
  // A ToString that returns null counts as empty text.
  if (!text) return {};
  // Copied by length, so zero characters inside the text survive and the result no longer depends
  // on the managed string.
  return std::u16string(reinterpret_cast<const char16_t*>(mono_string_chars(text)),
                        mono_string_length(text));
}

MonoObject* ManagedParse(MonoClass* type, std::u16string_view text) {
  void* arguments[] = {ManagedString(text)};
  return Invoke(MethodOf(type, "Parse", {"System.String"}), nullptr, arguments);
}

std::u16string InvariantText(MonoObject* value) {
  void* arguments[] = {InvariantCulture()};
  MonoMethod* method =
      MethodOf(mono_object_get_class(value), "ToString", {"System.IFormatProvider"});
  // A value type's method expects a pointer to the bare value, so `value` must be a boxed value
  // type.
  auto* text = reinterpret_cast<MonoString*>(Invoke(method, mono_object_unbox(value), arguments));
  return std::u16string(reinterpret_cast<const char16_t*>(mono_string_chars(text)),
                        mono_string_length(text));
}

MonoObject* InvariantParse(MonoClass* type, std::u16string_view text) {
  int32_t floatStyle = 0xA7;  // NumberStyles.Float: blanks, leading sign, decimal point, exponent
  // The style is a value type and goes in by address; the string and the culture are references
  // and go in as they are.
  void* arguments[] = {ManagedString(text), &floatStyle, InvariantCulture()};
  return Invoke(
      MethodOf(type, "Parse",
               {"System.String", "System.Globalization.NumberStyles", "System.IFormatProvider"}),
      nullptr, arguments);
}

MonoObject* ManagedConstruct(MonoClass* type, MonoObject* argument) {
  MonoMethod* constructor = OneParameterConstructor(type);
  MonoType* parameter = nullptr;
  void* iterator = nullptr;
  parameter = mono_signature_get_params(mono_method_signature(constructor), &iterator);
  // The constructor's parameter decides how the argument is passed: for an int, a boxed Int32 is
  // unboxed to the address of its four bytes, while a string goes in as the object.
  const bool byValue = parameter && mono_class_is_valuetype(mono_class_from_mono_type(parameter));
  // This only allocates zeroed memory; the constructor runs in the Invoke below.
  MonoObject* object = mono_object_new(mono_domain_get(), type);
  void* arguments[] = {byValue && argument ? mono_object_unbox(argument) : argument};
  Invoke(constructor, object, arguments);
  return object;
}

MonoString* ManagedString(std::u16string_view text) {
  return mono_string_new_utf16(mono_domain_get(),
                               reinterpret_cast<const mono_unichar2*>(text.data()),
                               static_cast<int32_t>(text.size()));
}

MonoString* ManagedString(std::string_view utf8) {
  return ManagedString(engine::Utf8ToUtf16(utf8));
}

std::string TypeKey(MonoClass* klass) {
  char* name = mono_type_get_name(mono_class_get_type(klass));
  // Mono's buffer belongs to the caller, so the name is copied before it is freed.
  std::string out = name ? name : "";
  mono_free(name);
  return out;
}

}  // namespace json
