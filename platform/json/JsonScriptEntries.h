#pragma once
// The mapper's conversions as scripts call them (Json.JsonMapper, bound by the table
// "JsonMapperBindings", which the script host registers before the generated bindings). A text or
// value that does not fit raises a Json.JsonException in the calling script; an exception of a
// managed call the mapping made (a parse of a custom importer) reaches the script as it is.

#include <string>

#include "platform/script/ScriptRef.h"
#include "platform/script/ScriptType.h"

namespace json {

std::u16string ToJson(const script::ScriptRef& value);
// A new value of `type` read from `text` (value types boxed).
script::ScriptRef ToObject(const script::ScriptType& type, const std::u16string& text);
// The dynamic tree (Json.JsonData) of `text`; null for the text "null".
script::ScriptRef ReadTree(const std::u16string& text);

}  // namespace json
