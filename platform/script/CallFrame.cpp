/*
 * Lets a native binding read a script call's arguments and set its result with checked types.
 * Getters and Return overloads compare the requested kind with the method's declared kinds before
 * they touch the raw pointers. A mismatch raises a script exception through Raise and marks the
 * frame as failed. A binding may carry on after that: getters then yield defaults, later results
 * are not written and later errors are ignored.
 */
#include "platform/script/CallFrame.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include "platform/device/TextEncoding.h"
#include "platform/script/DomainState.h"
#include "platform/script/Marshal.h"

namespace script {
namespace {

const char* KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Void:
      return "void";
    case ValueKind::Bool:
      return "bool";
    case ValueKind::Int:
      return "int";
    case ValueKind::Long:
      return "long";
    case ValueKind::Float:
      return "float";
    case ValueKind::Double:
      return "double";
    case ValueKind::String:
      return "string";
    case ValueKind::Object:
      return "object";
    case ValueKind::Callback:
      return "callback";
    case ValueKind::Type:
      return "type";
  }
  // Reached only by a value outside the enumerators, as the switch covers each of them.
  return "?";
}

bool IsReferenceKind(ValueKind kind) {
  return kind == ValueKind::String || kind == ValueKind::Object || kind == ValueKind::Callback;
}

}  // namespace

// The state may be null when the calling thread has no script domain; the methods that need it
// test for that.
CallFrame::CallFrame(const BoundMethod& method, DomainState* state, void** arguments, void* result)
    : method_(method), state_(state), arguments_(arguments), result_(result) {}

ScriptDomain* CallFrame::Domain() const {
  return state_ ? state_->owner : nullptr;
}

bool CallFrame::CheckSlow(int index, ValueKind kind) {
  if (failed_) return false;
  // The range test must come first, as it guards the index into parameters. A String or Callback
  // parameter may also be read as Object, but not the other way round: asking for a String where
  // the parameter is an Object raises InvalidCast. A Type parameter is not counted as a reference
  // here.
  const bool fits = index >= 0 && index < ArgumentCount() &&
                    (method_.parameters[index] == kind ||
                     (kind == ValueKind::Object && IsReferenceKind(method_.parameters[index])));
  if (!fits) {
    Raise(ScriptError::InvalidCast, std::string(method_.key) + ": argument " +
                                        std::to_string(index) + " is not a " + KindName(kind));
  }
  return fits;
}

bool CallFrame::CheckResultSlow(ValueKind kind) {
  if (failed_) return false;
  const bool fits =
      method_.result == kind || (method_.result == ValueKind::Object && IsReferenceKind(kind));
  if (!fits) {
    Raise(ScriptError::InvalidCast,
          std::string(method_.key) + ": the result is not a " + KindName(kind));
  }
  return fits;
}

bool CallFrame::GetBool(int index) {
  return Check(index, ValueKind::Bool) && *static_cast<MonoBoolean*>(Slot(index)) != 0;
}

int32_t CallFrame::GetInt(int index) {
  return Check(index, ValueKind::Int) ? *static_cast<int32_t*>(Slot(index)) : 0;
}

int64_t CallFrame::GetLong(int index) {
  return Check(index, ValueKind::Long) ? *static_cast<int64_t*>(Slot(index)) : 0;
}

float CallFrame::GetFloat(int index) {
  return Check(index, ValueKind::Float) ? *static_cast<float*>(Slot(index)) : 0.0f;
}

double CallFrame::GetDouble(int index) {
  return Check(index, ValueKind::Double) ? *static_cast<double*>(Slot(index)) : 0.0;
}

std::u16string CallFrame::GetString(int index) {
  return Check(index, ValueKind::String) ? ReadString(*static_cast<MonoString**>(Slot(index)))
                                         : std::u16string();
}

std::string CallFrame::GetUtf8(int index) {
  return engine::Utf16ToUtf8(GetString(index));
}

std::string CallFrame::GetText(int index) {
  // Goes through the Object check, so it takes String and Callback parameters as well, where
  // GetString takes only String.
  return ObjectText(GetRawObject(index));
}

MonoObject* CallFrame::GetRawObject(int index) {
  return Check(index, ValueKind::Object) ? *static_cast<MonoObject**>(Slot(index)) : nullptr;
}

ScriptRef CallFrame::GetObject(int index) {
  MonoObject* object = GetRawObject(index);
  // The reference is made with shared ownership of the domain state. A null argument, or a call
  // without a state, gives an empty reference and raises nothing.
  return object && state_ ? ScriptRef::Hold(state_->shared_from_this(), object) : ScriptRef();
}

ScriptCallback CallFrame::GetCallback(int index) {
  if (!Check(index, ValueKind::Callback) || !state_) return {};
  std::string error;
  // Adopt reports trouble through the error text, which becomes a NotSupported exception in the
  // script.
  ScriptCallback callback =
      state_->delegates.Adopt(*state_, *static_cast<MonoObject**>(Slot(index)), error);
  if (!error.empty()) Raise(ScriptError::NotSupported, error);
  return callback;
}

ScriptType CallFrame::GetTypeArgument() {
  // The type argument is always parameter 0, the place a generic member's extern reserves for it.
  if (!Check(0, ValueKind::Type) || !state_) return {};
  auto* reflection = *static_cast<MonoReflectionType**>(Slot(0));
  if (!reflection) return {};
  // Mono needs two steps: from the reflection object to its MonoType, then to the class.
  MonoClass* klass = mono_class_from_mono_type(mono_reflection_type_get_type(reflection));
  return ScriptType(state_->shared_from_this(), klass);
}

void CallFrame::Return(bool value) {
  if (CheckResult(ValueKind::Bool)) *static_cast<MonoBoolean*>(result_) = value;
}

void CallFrame::Return(int32_t value) {
  if (CheckResult(ValueKind::Int)) *static_cast<int32_t*>(result_) = value;
}

void CallFrame::Return(int64_t value) {
  if (CheckResult(ValueKind::Long)) *static_cast<int64_t*>(result_) = value;
}

void CallFrame::Return(float value) {
  if (CheckResult(ValueKind::Float)) *static_cast<float*>(result_) = value;
}

void CallFrame::Return(double value) {
  if (CheckResult(ValueKind::Double)) *static_cast<double*>(result_) = value;
}

void CallFrame::Return(std::u16string_view value) {
  if (CheckResult(ValueKind::String)) *static_cast<MonoString**>(result_) = NewString(value);
}

void CallFrame::ReturnUtf8(std::string_view value) {
  // The converted string is a temporary that lives until Return has finished, so the view stays
  // valid throughout the call.
  Return(std::u16string_view(engine::Utf8ToUtf16(value)));
}

// A reference owned by another domain's state is returned as null, so that its object does not
// pass into this domain.
void CallFrame::Return(const ScriptRef& value) {
  if (!CheckResult(ValueKind::Object)) return;
  *static_cast<MonoObject**>(result_) = value.Owner().get() == state_ ? value.Get() : nullptr;
}

void CallFrame::Return(const ScriptValue& value) {
  // Tested here because the Object branch below does not go through CheckResult.
  if (failed_) return;
  if (method_.result == ValueKind::Object) {
    ValueSlot slot;
    void* data = nullptr;
    std::string error;
    // The target type is System.Object, so the converted data can be stored as an object pointer
    // whatever the value held.
    if (!state_ || !ToManaged(*state_, mono_class_get_type(mono_get_object_class()), value, slot,
                              data, error)) {
      Raise(ScriptError::InvalidCast, std::string(method_.key) + ": " + error);
      return;
    }
    *static_cast<MonoObject**>(result_) = static_cast<MonoObject*>(data);
    return;
  }
  // For other results the held alternative picks the overload, and that overload checks the kind.
  // Numbers are not converted: an int32_t for a Float result raises InvalidCast.
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          // An empty value suits only a void method; for another result this check fails and
          // raises the error.
          if (method_.result != ValueKind::Void) CheckResult(ValueKind::Void);
        } else if constexpr (std::is_same_v<T, std::u16string>) {
          Return(std::u16string_view(v));
        } else {
          Return(v);
        }
      },
      value);
}

void CallFrame::Raise(ScriptError kind, std::string_view message) {
  if (failed_) return;
  // Set before raising, so the first error wins and the checks refuse from then on.
  failed_ = true;
  RaiseInScript(kind, message);
}

}  // namespace script
