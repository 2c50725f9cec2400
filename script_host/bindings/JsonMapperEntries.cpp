#include "script_host/bindings/JsonMapperEntries.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "platform/device/TextEncoding.h"
#include "platform/json/ManagedCalls.h"
#include "platform/json/NumberText.h"

namespace Vexa::Helper {
namespace {

MonoClass* DecimalClass() {
  return mono_class_from_name(mono_get_corlib(), "System", "Decimal");
}

std::u16string TextOf(const json::JsonValue& value) {
  return engine::Utf8ToUtf16(value.get_ref<const std::string&>());
}

MonoObject* ParseFloat(const json::JsonValue& value, MonoClass*) {
  return json::ManagedParse(mono_get_single_class(), TextOf(value));
}

}  // namespace

const std::vector<BindableElement>& BindableElements() {
  static const std::vector<BindableElement> elements = {
      {"System.Object", mono_get_object_class}, {"System.Byte", mono_get_byte_class},
      {"System.SByte", mono_get_sbyte_class},   {"System.Int32", mono_get_int32_class},
      {"System.UInt32", mono_get_uint32_class}, {"System.Boolean", mono_get_boolean_class},
      {"System.Int16", mono_get_int16_class},   {"System.UInt16", mono_get_uint16_class},
      {"System.Int64", mono_get_int64_class},   {"System.UInt64", mono_get_uint64_class},
      {"System.Char", mono_get_char_class},     {"System.Double", mono_get_double_class},
      {"System.Single", mono_get_single_class}, {"System.Decimal", DecimalClass},
  };
  return elements;
}

std::string BindableKey(const BindableElement& element) {
  return "Vexa.Core.BindableProperty<" + element.typeName + ">";
}

void ExportFloat(MonoObject* value, json::JsonWriter& writer) {
  const std::u16string text = json::ManagedText(value);
  MonoObject* nearest = json::ManagedParse(mono_get_double_class(), text);
  writer.Double(*static_cast<double*>(mono_object_unbox(nearest)));
}

MonoObject* ImportFloatFromDouble(const json::JsonValue& value, MonoClass*) {
  float narrowed = json::NarrowToFloat(value.get<double>());
  return mono_value_box(mono_domain_get(), mono_get_single_class(), &narrowed);
}

json::Importer FloatParse() {
  return &ParseFloat;
}

void ExportBindable(MonoObject* value, json::JsonWriter& writer) {
  writer.String(engine::Utf16ToUtf8(json::ManagedText(value)));
}

json::Importer BindableImporter(const BindableElement& element) {
  const bool keepsText = element.typeName == "System.Object";
  MonoClass* (*type)() = element.type;
  return [keepsText, type](const json::JsonValue& value, MonoClass* target) {
    const std::u16string text = TextOf(value);
    MonoObject* parsed = keepsText ? reinterpret_cast<MonoObject*>(json::ManagedString(text))
                                   : json::ManagedParse(type(), text);
    return json::ManagedConstruct(target, parsed);
  };
}

}  // namespace Vexa::Helper
