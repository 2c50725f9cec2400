/*
 * Converts between ScriptValue and Mono's representation in both directions. ArgumentBuffer::Fill
 * passes each argument to ToManaged, which picks a conversion by type code and leaves a pointer in
 * the form mono_runtime_invoke expects: to the data for value types, the object itself for
 * reference types. FromManaged reads a boxed result back. Strings and boxes are created in the
 * current or given domain, so the code has to run inside that domain's scope.
 */
#include "platform/script/Marshal.h"

#include <cstring>
#include <limits>
#include <type_traits>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/object.h>

#include "platform/device/TextEncoding.h"
#include "platform/script/DomainState.h"
#include "platform/script/ManagedException.h"
#include "platform/script/ScriptType.h"

namespace script {
namespace {

// The type code, enums replaced by their underlying type.
int TypeCode(MonoType* type) {
  // An enum based on byte is thus treated as a byte everywhere below: it accepts 0 to 255 and
  // comes back as an integer.
  MonoClass* klass = mono_class_from_mono_type(type);
  if (klass && mono_class_is_enum(klass))
    return mono_type_get_type(mono_class_enum_basetype(klass));
  return mono_type_get_type(type);
}

// `out` points into `slot`, so the slot must stay in place until the call has read the argument.
template <class T>
void Store(ValueSlot& slot, void*& out, T value) {
  static_assert(sizeof(T) <= sizeof(slot.bytes));
  std::memcpy(slot.bytes, &value, sizeof(T));
  out = slot.bytes;
}

// Accepts either integer width as long as the value fits T, and refuses instead of truncating: 300
// for a byte parameter fails, while an int64_t of 200 passes. Booleans and reals are not taken as
// integers.
template <class T>
bool StoreInteger(const ScriptValue& value, ValueSlot& slot, void*& out) {
  int64_t v = 0;
  if (auto* i = std::get_if<int32_t>(&value)) {
    v = *i;
  } else if (auto* l = std::get_if<int64_t>(&value)) {
    v = *l;
  } else {
    return false;
  }
  // The unsigned 64-bit maximum cast to int64_t would be -1, and the range test below would then
  // refuse every value from 0 up. Here only the sign matters, as an int64_t cannot exceed that
  // maximum.
  if constexpr (std::is_same_v<T, uint64_t>) {
    if (v < 0) return false;
  } else {
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
      return false;
    }
  }
  Store(slot, out, static_cast<T>(v));
  return true;
}

// Integers are accepted too, and precision may be lost silently: 16777217 stored as a float
// becomes 16777216.
template <class T>
bool StoreReal(const ScriptValue& value, ValueSlot& slot, void*& out) {
  double v = 0;
  if (auto* f = std::get_if<float>(&value)) {
    v = *f;
  } else if (auto* d = std::get_if<double>(&value)) {
    v = *d;
  } else if (auto* i = std::get_if<int32_t>(&value)) {
    v = *i;
  } else if (auto* l = std::get_if<int64_t>(&value)) {
    v = static_cast<double>(*l);
  } else {
    return false;
  }
  Store(slot, out, static_cast<T>(v));
  return true;
}

// A primitive value boxed as its own type (for object parameters).
MonoObject* BoxPrimitive(MonoDomain* domain, const ScriptValue& value) {
  if (auto* b = std::get_if<bool>(&value)) {
    // Mono's boolean is one byte of its own type, so the value is copied into it before boxing.
    MonoBoolean v = *b;
    return mono_value_box(domain, mono_get_boolean_class(), &v);
  }
  if (auto* i = std::get_if<int32_t>(&value)) {
    return mono_value_box(domain, mono_get_int32_class(), const_cast<int32_t*>(i));
  }
  if (auto* l = std::get_if<int64_t>(&value)) {
    return mono_value_box(domain, mono_get_int64_class(), const_cast<int64_t*>(l));
  }
  if (auto* f = std::get_if<float>(&value)) {
    return mono_value_box(domain, mono_get_single_class(), const_cast<float*>(f));
  }
  if (auto* d = std::get_if<double>(&value)) {
    return mono_value_box(domain, mono_get_double_class(), const_cast<double*>(d));
  }
  if (auto* s = std::get_if<std::u16string>(&value)) {
    return reinterpret_cast<MonoObject*>(NewString(*s));
  }
  return nullptr;
}

// A held object of another domain (or of a disposed one) never crosses.
MonoObject* HeldObject(DomainState& state, const ScriptRef& ref) {
  // Comparing the owner comes first, so Get is asked only for a reference that belongs to this
  // state.
  return ref.Owner().get() == &state ? ref.Get() : nullptr;
}

bool ToValueType(DomainState& state, MonoClass* klass, const ScriptValue& value, void*& out) {
  MonoObject* box = nullptr;
  if (auto* ref = std::get_if<ScriptRef>(&value)) {
    box = HeldObject(state, *ref);
    // The class must match exactly: the callee reads the raw bytes by the layout of `klass`, so no
    // related type will do.
    if (!box || mono_object_get_class(box) != klass) return false;
  } else if (std::holds_alternative<std::monostate>(value)) {
    box = DefaultBox(state, klass);  // null when the type does not load
    if (!box) return false;
  } else {
    return false;
  }
  // No copy is made: `out` points inside the box, which must stay alive until the call.
  out = mono_object_unbox(box);
  return true;
}

// Converts for class, interface, string and object parameters. An empty value or empty reference
// becomes null, a primitive is boxed, and text becomes a managed string.
bool ToReference(DomainState& state, MonoClass* klass, const ScriptValue& value, void*& out) {
  MonoObject* object = nullptr;
  if (auto* ref = std::get_if<ScriptRef>(&value)) {
    object = HeldObject(state, *ref);
    // Without this test a reference from another domain would quietly arrive as null.
    if (!object && !ref->IsEmpty()) return false;  // held, but not here or not any more
  } else if (!std::holds_alternative<std::monostate>(value)) {
    object = BoxPrimitive(state.domain, value);
  }
  // This also sorts out boxed primitives: an int32_t boxed as Int32 passes for an object parameter
  // and fails for a string one. Null fits every reference type.
  if (object && !mono_object_isinst(object, klass)) return false;
  out = object;
  return true;
}

}  // namespace

// The explicit length lets text with embedded zeros through whole. The string belongs to the
// thread's current domain, so the caller must be inside the right scope.
MonoString* NewString(std::u16string_view text) {
  return mono_string_new_utf16(mono_domain_get(),
                               reinterpret_cast<const mono_unichar2*>(text.data()),
                               static_cast<int32_t>(text.size()));
}

// Returns a copy, which stays valid when the collector moves or frees the managed string. Null
// reads as empty text.
std::u16string ReadString(MonoString* string) {
  if (!string) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(mono_string_chars(string)),
                        static_cast<size_t>(mono_string_length(string)));
}

std::string ObjectText(MonoObject* object) {
  if (!object) return {};
  // A string is read directly, without a managed call that could throw.
  if (mono_object_get_class(object) == mono_get_string_class()) {
    return engine::Utf16ToUtf8(ReadString(reinterpret_cast<MonoString*>(object)));
  }
  MonoObject* exception = nullptr;
  MonoString* text = mono_object_to_string(object, &exception);
  if (exception) {
    LogManagedException("ToString of " + ClassName(mono_object_get_class(object)), exception);
    // A throwing ToString still yields usable text: the class name.
    return ClassName(mono_object_get_class(object));
  }
  return engine::Utf16ToUtf8(ReadString(text));
}

std::string TypeName(MonoType* type) {
  if (!type) return {};
  char* name = mono_type_get_name(type);
  std::string out = name ? name : "";
  mono_free(name);
  return out;
}

std::string ClassName(MonoClass* klass) {
  return klass ? TypeName(mono_class_get_type(klass)) : "";
}

// On success `out` points into `slot`, into a box, or is the object itself. On failure `error`
// says why and `out` must not be used.
bool ToManaged(DomainState& state, MonoType* type, const ScriptValue& value, ValueSlot& slot,
               void*& out, std::string& error) {
  if (mono_type_is_byref(type)) {
    error = "by-reference parameters are not supported";
    return false;
  }
  MonoClass* klass = mono_class_from_mono_type(type);
  bool ok = false;
  switch (TypeCode(type)) {
    case MONO_TYPE_BOOLEAN:
      // Only a bool is accepted here; an integer 1 does not convert.
      if (auto* b = std::get_if<bool>(&value)) Store<MonoBoolean>(slot, out, *b), ok = true;
      break;
    // A char parameter takes its UTF-16 code as an integer, so 'A' is passed as 65, not as text.
    case MONO_TYPE_CHAR:
    case MONO_TYPE_U2:
      ok = StoreInteger<uint16_t>(value, slot, out);
      break;
    case MONO_TYPE_I1:
      ok = StoreInteger<int8_t>(value, slot, out);
      break;
    case MONO_TYPE_U1:
      ok = StoreInteger<uint8_t>(value, slot, out);
      break;
    case MONO_TYPE_I2:
      ok = StoreInteger<int16_t>(value, slot, out);
      break;
    case MONO_TYPE_I4:
      ok = StoreInteger<int32_t>(value, slot, out);
      break;
    case MONO_TYPE_U4:
      ok = StoreInteger<uint32_t>(value, slot, out);
      break;
    case MONO_TYPE_I8:
      ok = StoreInteger<int64_t>(value, slot, out);
      break;
    case MONO_TYPE_U8:
      ok = StoreInteger<uint64_t>(value, slot, out);
      break;
    case MONO_TYPE_R4:
      ok = StoreReal<float>(value, slot, out);
      break;
    case MONO_TYPE_R8:
      ok = StoreReal<double>(value, slot, out);
      break;
    default:
      // Enums never get here, since TypeCode has already replaced them; what remains are structs
      // and reference types.
      ok = mono_class_is_valuetype(klass) ? ToValueType(state, klass, value, out)
                                          : ToReference(state, klass, value, out);
      break;
  }
  if (!ok) error = DescribeValue(value) + " does not fit " + TypeName(type);
  return ok;
}

ScriptValue FromManaged(const std::shared_ptr<DomainState>& state, MonoType* type,
                        MonoObject* object) {
  // The code comes from the declared type and the class from the actual object. A method declared
  // to return object that gives a boxed int therefore reaches the default case and is held as a
  // reference, while a string is recognized whatever the declared type.
  const int code = TypeCode(type);
  // This covers void methods and null results alike, and keeps the class lookup below from seeing
  // null.
  if (code == MONO_TYPE_VOID || !object) return std::monostate{};
  MonoClass* klass = mono_object_get_class(object);
  if (klass == mono_get_string_class()) return ReadString(reinterpret_cast<MonoString*>(object));
  if (!mono_class_is_valuetype(klass)) return ScriptRef::Hold(state, object);
  void* data = mono_object_unbox(object);
  switch (code) {
    case MONO_TYPE_BOOLEAN:
      return *static_cast<MonoBoolean*>(data) != 0;
    case MONO_TYPE_CHAR:
    case MONO_TYPE_U2:
      return static_cast<int32_t>(*static_cast<uint16_t*>(data));
    case MONO_TYPE_I1:
      return static_cast<int32_t>(*static_cast<int8_t*>(data));
    case MONO_TYPE_U1:
      return static_cast<int32_t>(*static_cast<uint8_t*>(data));
    case MONO_TYPE_I2:
      return static_cast<int32_t>(*static_cast<int16_t*>(data));
    case MONO_TYPE_I4:
      return *static_cast<int32_t*>(data);
    case MONO_TYPE_U4:
      // Widened because values such as 4294967295 do not fit in int32_t; the smaller types all do.
      return static_cast<int64_t>(*static_cast<uint32_t*>(data));
    case MONO_TYPE_I8:
    case MONO_TYPE_U8:
      return *static_cast<int64_t*>(data);
    case MONO_TYPE_R4:
      return *static_cast<float*>(data);
    case MONO_TYPE_R8:
      return *static_cast<double*>(data);
    default:
      return ScriptRef::Hold(state, object);  // structs stay boxed
  }
}

// Fills one slot and one pointer for each parameter, in signature order, and stops at the first
// argument that does not fit.
bool ArgumentBuffer::Fill(DomainState& state, MonoMethodSignature* signature,
                          const std::vector<ScriptValue>& values, std::string& error) {
  const uint32_t count = mono_signature_get_param_count(signature);
  if (count != values.size()) {
    error = "expects " + std::to_string(count) + " arguments, got " + std::to_string(values.size());
    return false;
  }
  // The slots and pointers are fixed arrays, so this bound must hold before the loop indexes them.
  if (count > kCapacity) {
    error = "more than " + std::to_string(kCapacity) + " parameters are not supported";
    return false;
  }
  void* iterator = nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    MonoType* type = mono_signature_get_params(signature, &iterator);
    std::string why;
    if (!ToManaged(state, type, values[i], slots_[i], pointers_[i], why)) {
      // Positions are reported from one: a failure at index 1 reads "argument 2: ...".
      error = "argument " + std::to_string(i + 1) + ": " + why;
      return false;
    }
  }
  return true;
}

// Supplies the value for a struct argument given as empty. A value registered in `valueTypes`
// under the class name is used when it fits `klass`; otherwise the result is a new zeroed
// instance.
MonoObject* DefaultBox(DomainState& state, MonoClass* klass) {
  if (auto made = state.valueTypes.Make(ClassName(klass))) {
    if (auto* ref = std::get_if<ScriptRef>(&*made)) {
      MonoObject* object = ref->Get();
      // An object of another class is passed over, because ToValueType unboxes the result as
      // `klass` without checking again.
      if (object && mono_object_get_class(object) == klass) return object;
    } else if (!std::holds_alternative<std::monostate>(*made)) {
      // An empty value is kept out of this branch: ToManaged would hand it to ToValueType, which
      // calls DefaultBox again without end.
      ValueSlot slot;
      void* data = nullptr;
      std::string error;
      if (ToManaged(state, mono_class_get_type(klass), *made, slot, data, error)) {
        // Boxing copies the data, so the local slot may go out of scope afterwards.
        return mono_value_box(state.domain, klass, data);
      }
    }
  }
  return mono_object_new(state.domain, klass);
}

}  // namespace script
