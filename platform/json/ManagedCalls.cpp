#include "platform/json/ManagedCalls.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/object.h>

#include "platform/device/TextEncoding.h"
#include "platform/json/JsonMapperError.h"

namespace json {
namespace {

MonoObject* Invoke(MonoMethod* method, void* target, void** arguments) {
  MonoObject* exception = nullptr;
  MonoObject* result = mono_runtime_invoke(method, target, arguments, &exception);
  if (exception) throw ManagedError(exception);
  return result;
}

MonoMethod* MethodOf(MonoClass* type, const char* signature) {
  MonoMethodDesc* desc = mono_method_desc_new(signature, false);
  MonoMethod* method = mono_method_desc_search_in_class(desc, type);
  mono_method_desc_free(desc);
  if (!method) throw JsonMapperError(TypeKey(type) + " has no " + (signature + 1));
  return method;
}

MonoObject* InvariantCulture() {
  MonoClass* culture =
      mono_class_from_name(mono_get_corlib(), "System.Globalization", "CultureInfo");
  return Invoke(MethodOf(culture, ":get_InvariantCulture()"), nullptr, nullptr);
}

MonoMethod* OneParameterConstructor(MonoClass* type) {
  MonoMethod* constructor = mono_class_get_method_from_name(type, ".ctor", 1);
  if (!constructor) throw JsonMapperError(TypeKey(type) + " has no constructor taking a value");
  return constructor;
}

}  // namespace

std::u16string ManagedText(MonoObject* object) {
  MonoObject* exception = nullptr;
  MonoString* text = mono_object_to_string(object, &exception);
  if (exception) throw ManagedError(exception);
  if (!text) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(mono_string_chars(text)),
                        mono_string_length(text));
}

MonoObject* ManagedParse(MonoClass* type, std::u16string_view text) {
  void* arguments[] = {ManagedString(text)};
  return Invoke(MethodOf(type, ":Parse(string)"), nullptr, arguments);
}

std::u16string InvariantText(MonoObject* value) {
  void* arguments[] = {InvariantCulture()};
  MonoMethod* method = MethodOf(mono_object_get_class(value), ":ToString(System.IFormatProvider)");
  auto* text = reinterpret_cast<MonoString*>(Invoke(method, mono_object_unbox(value), arguments));
  return std::u16string(reinterpret_cast<const char16_t*>(mono_string_chars(text)),
                        mono_string_length(text));
}

MonoObject* InvariantParse(MonoClass* type, std::u16string_view text) {
  int32_t floatStyle = 0xA7;  // NumberStyles.Float: blanks, leading sign, decimal point, exponent
  void* arguments[] = {ManagedString(text), &floatStyle, InvariantCulture()};
  return Invoke(
      MethodOf(type, ":Parse(string,System.Globalization.NumberStyles,System.IFormatProvider)"),
      nullptr, arguments);
}

MonoObject* ManagedConstruct(MonoClass* type, MonoObject* argument) {
  MonoMethod* constructor = OneParameterConstructor(type);
  MonoType* parameter = nullptr;
  void* iterator = nullptr;
  parameter = mono_signature_get_params(mono_method_signature(constructor), &iterator);
  const bool byValue = parameter && mono_class_is_valuetype(mono_class_from_mono_type(parameter));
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
  std::string out = name ? name : "";
  mono_free(name);
  return out;
}

}  // namespace json
