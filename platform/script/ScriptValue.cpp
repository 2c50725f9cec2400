/*
 * Turns held script objects into plain C++ values and describes values for messages. Unboxed
 * enters the object's domain and leaves the conversion to FromManaged, while DescribeValue picks a
 * text by the alternative the variant holds.
 */
#include "platform/script/ScriptValue.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "platform/device/TextEncoding.h"
#include "platform/script/DomainScope.h"
#include "platform/script/DomainState.h"
#include "platform/script/Marshal.h"
#include "platform/script/ScriptType.h"

namespace script {

ScriptValue Unboxed(const ScriptRef& object) {
  std::shared_ptr<DomainState> state = object.Owner();
  if (!state) return std::monostate{};
  DomainScope scope(state);
  if (!scope) return std::monostate{};
  MonoObject* held = object.Get();
  if (!held) return std::monostate{};
  // Converts by the object's own runtime class, since a reference carries no declared type. This
  // has to happen before the scope closes, because `held` is a raw pointer.
  return FromManaged(state, mono_class_get_type(mono_object_get_class(held)), held);
}

ScriptValue TextValue(std::string_view utf8) {
  return engine::Utf8ToUtf16(utf8);
}

std::string DescribeValue(const ScriptValue& value) {
  struct Describer {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool v) const { return v ? "bool true" : "bool false"; }
    std::string operator()(int32_t v) const { return "int " + std::to_string(v); }
    std::string operator()(int64_t v) const { return "long " + std::to_string(v); }
    // std::to_string prints six decimals, so 1.5 reads "float 1.500000".
    std::string operator()(float v) const { return "float " + std::to_string(v); }
    std::string operator()(double v) const { return "double " + std::to_string(v); }
    std::string operator()(const std::u16string& v) const {
      return "string \"" + engine::Utf16ToUtf8(v) + "\"";
    }
    std::string operator()(const ScriptRef& v) const {
      // Liveness is tested first because Type() needs the domain. IsEmpty then tells a reference
      // that never held anything from one whose domain has gone.
      if (!v.IsLive()) return v.IsEmpty() ? "null" : "object of a disposed domain";
      return "object " + v.Type().FullName();
    }
  };
  return std::visit(Describer{}, value);
}

}  // namespace script
