#pragma once
// What the JSON mapper registration step registers: the float exporter and importers, and the JSON
// form of Vexa.Core.BindableProperty<T>, a string holding the value's text in the calling thread's
// culture, for its 14 element types.

#include <string>
#include <vector>

#include "platform/json/JsonTables.h"

namespace Vexa::Helper {

struct BindableElement {
  std::string typeName;  // "System.Int32"
  MonoClass* (*type)();  // the corlib class
};

// In registration order: object, byte, sbyte, int32, uint32, bool, int16, uint16, int64, uint64,
// char, double, float, decimal.
const std::vector<BindableElement>& BindableElements();
// The tables' key of Vexa.Core.BindableProperty<element>.
std::string BindableKey(const BindableElement& element);

// The float as the double nearest to its 7-digit text, written as a JSON number.
void ExportFloat(MonoObject* value, json::JsonWriter& writer);
// A JSON double narrowed to the nearest float (beyond the range an infinity).
MonoObject* ImportFloatFromDouble(const json::JsonValue& value, MonoClass* target);
// A JSON string through float's standard parse: a direct reference to it, made anew per call.
json::Importer FloatParse();
// A property as the JSON string of its text form.
void ExportBindable(MonoObject* value, json::JsonWriter& writer);
// A JSON string parsed as `element` (the object element takes the text itself) into a new property.
json::Importer BindableImporter(const BindableElement& element);

}  // namespace Vexa::Helper
