#pragma once
// Managed calls the mapper and its custom exporters and importers make, on the calling thread (in
// its current culture). A managed exception becomes a ManagedError. Call inside a script domain.

#include <string>
#include <string_view>

#include <mono/metadata/object.h>

namespace json {

// The object's ToString().
std::u16string ManagedText(MonoObject* object);
// `type`'s static Parse(string) of `text`: the boxed value.
MonoObject* ManagedParse(MonoClass* type, std::u16string_view text);
// The same in the invariant culture: ToString(IFormatProvider), Parse(string, NumberStyles
// .Float, IFormatProvider) (the mapper's own forms of decimals).
std::u16string InvariantText(MonoObject* value);
MonoObject* InvariantParse(MonoClass* type, std::u16string_view text);
// A new `type` made by its constructor with one parameter, given `argument` (value types boxed).
MonoObject* ManagedConstruct(MonoClass* type, MonoObject* argument);
MonoString* ManagedString(std::u16string_view text);
MonoString* ManagedString(std::string_view utf8);
// Mono's name of a class, the tables' key: "System.Int32",
// "Vexa.Core.BindableProperty<System.Int32>".
std::string TypeKey(MonoClass* klass);

}  // namespace json
