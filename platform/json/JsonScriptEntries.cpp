/*
 * Runs the mapper for scripts and stops its two failure types at the border to managed code. Each
 * entry passes its work to Guarded, which finds the calling domain and turns a failure into a
 * pending script exception and an empty result. Reading parses the whole text into a tree before a
 * managed object is built from it; writing collects UTF-8 text and converts it once at the end.
 */
#include "platform/json/JsonScriptEntries.h"

#include <mono/metadata/class.h>
#include <mono/metadata/exception.h>
#include <mono/metadata/object.h>

#include "platform/device/TextEncoding.h"
#include "platform/json/JsonMapperError.h"
#include "platform/json/JsonText.h"
#include "platform/json/ManagedCalls.h"
#include "platform/json/ObjectReader.h"
#include "platform/json/ObjectWriter.h"
#include "platform/script/DomainScope.h"
#include "platform/script/DomainState.h"
#include "platform/script/ScriptError.h"

namespace json {
namespace {

// The innermost entered scope wins over the current domain state; the result can be null when
// there is neither.
script::DomainState* CallingDomain() {
  script::DomainState* state = script::DomainScope::Innermost();
  return state ? state : script::DomainState::Current();
}

void SetPending(MonoObject* exception) {
  if (exception) {
    // Mono raises a pending exception when the native call returns to managed code, so the native
    // frames finish normally first.
    mono_runtime_set_pending_exception(reinterpret_cast<MonoException*>(exception), false);
  }
}

void RaiseJsonException(script::DomainState& state, const std::string& message) {
  // A domain without this class still gets the message, as an InvalidOperation error.
  MonoClass* type = state.FindClass("Json.JsonException");
  if (!type) {
    script::RaiseInScript(script::ScriptError::InvalidOperation, message);
    return;
  }
  try {
    // Building the exception runs managed code, which can throw itself; that exception is then the
    // one the script sees.
    SetPending(ManagedConstruct(type, reinterpret_cast<MonoObject*>(ManagedString(message))));
  } catch (const ManagedError& error) {
    SetPending(error.Exception());
  } catch (const JsonMapperError&) {
    // The class has no fitting constructor, so the message goes out in the built-in error type.
    script::RaiseInScript(script::ScriptError::InvalidOperation, message);
  }
}

JsonValue Parsed(const std::u16string& text) {
  base::Outcome<JsonValue> tree = ParseJsonText(engine::Utf16ToUtf8(text));
  if (!tree) throw JsonMapperError(tree.error());
  return std::move(tree).value();
}

// Runs `map` in the calling script's domain; failures become the script's exception and `fallback`.
template <class Result, class Map>
Result Guarded(Map map, Result fallback = {}) {
  script::DomainState* state = CallingDomain();
  // Without a domain the mapping does not run and no exception is set.
  if (!state) return fallback;
  try {
    return map(*state);
  } catch (const JsonMapperError& error) {
    RaiseJsonException(*state, error.what());
  } catch (const ManagedError& error) {
    SetPending(error.Exception());
  }
  return fallback;
}

}  // namespace

std::u16string ToJson(const script::ScriptRef& value) {
  return Guarded<std::u16string>([&](script::DomainState& state) {
    TypeLayouts layouts(state);
    JsonWriter text;
    ObjectWriter(layouts, text).Write(value.Get());
    return engine::Utf8ToUtf16(text.Text());
  });
}

script::ScriptRef ToObject(const script::ScriptType& type, const std::u16string& text) {
  return Guarded<script::ScriptRef>([&](script::DomainState& state) {
    // Parsing comes first, so malformed text fails before any type is examined.
    const JsonValue tree = Parsed(text);
    TypeLayouts layouts(state);
    MonoObject* object = ObjectReader(layouts).Read(type.Class(), tree);
    return script::ScriptRef::Hold(state.shared_from_this(), object);
  });
}

script::ScriptRef ReadTree(const std::u16string& text) {
  return Guarded<script::ScriptRef>([&](script::DomainState& state) {
    const JsonValue tree = Parsed(text);
    TypeLayouts layouts(state);
    MonoClass* treeClass = layouts.TreeClass();
    // Thrown inside Guarded, so the script receives it like a text that does not fit.
    if (!treeClass) throw JsonMapperError("Json.JsonData is missing from the script domain");
    return script::ScriptRef::Hold(state.shared_from_this(),
                                   ObjectReader(layouts).Read(treeClass, tree));
  });
}

}  // namespace json
