#pragma once
// Conversions between ScriptValue and Mono's representation, by the declared Mono type. Inside the
// layer only; call inside a DomainScope.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <mono/metadata/object.h>

#include "platform/script/ScriptValue.h"

typedef struct _MonoType MonoType;
typedef struct _MonoClass MonoClass;
typedef struct _MonoMethodSignature MonoMethodSignature;

namespace script {

class DomainState;

MonoString* NewString(std::u16string_view text);
std::u16string ReadString(MonoString* string);
// The text form of an object: its ToString(), "" for null (a throwing ToString is logged).
std::string ObjectText(MonoObject* object);
std::string TypeName(MonoType* type);
std::string ClassName(MonoClass* klass);

// Converts `value` for a parameter or field of `type`: `out` receives what Mono expects (a pointer
// to the value for value types, the object itself for references). Storage for primitives is
// `slot`. Returns false with `error` set when the value does not fit.
struct ValueSlot {
  alignas(8) unsigned char bytes[8];
};
bool ToManaged(DomainState& state, MonoType* type, const ScriptValue& value, ValueSlot& slot,
               void*& out, std::string& error);

// Reads a value of `type` given as Mono returns it (boxed for value types).
ScriptValue FromManaged(const std::shared_ptr<DomainState>& state, MonoType* type,
                        MonoObject* object);

// Arguments for one call, kept on the C stack so that the GC sees (and pins) the objects.
class ArgumentBuffer {
 public:
  static constexpr size_t kCapacity = 16;

  bool Fill(DomainState& state, MonoMethodSignature* signature,
            const std::vector<ScriptValue>& values, std::string& error);
  void** Pointers() { return pointers_.data(); }

 private:
  std::array<void*, kCapacity> pointers_{};
  std::array<ValueSlot, kCapacity> slots_{};
};

// A zeroed boxed value of a value type, or the registered default when a factory exists.
MonoObject* DefaultBox(DomainState& state, MonoClass* klass);

}  // namespace script
