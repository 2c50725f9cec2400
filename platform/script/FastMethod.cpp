/*
 * Does the checking and runtime work behind the FastMethod template. The template's constructor
 * runs Fits, and only after it succeeds asks Guard for compiled code. A call then uses that guard
 * or, when it is empty, goes through Invoke and Unbox. Fits, Guard and ReportWrongScope enter the
 * owner's domain themselves, while InitializeDeclaringType, Invoke and Unbox rely on the scope the
 * caller already holds.
 */
#include "platform/script/FastMethod.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/object.h>

#include "platform/device/Debug.h"
#include "platform/script/CallReadiness.h"
#include "platform/script/DomainState.h"
#include "platform/script/Invocation.h"
#include "platform/script/ManagedException.h"
#include "platform/script/Runtime.h"

namespace script::fast_method_detail {
namespace {

// `count` includes the result: int(float) arrives as the two codes 0x08, 0x0c and needs a method
// with exactly one parameter. The codes are compared without unwrapping enums, so an enum
// parameter does not match int32_t.
bool SignatureIs(MonoMethod* method, const int* typeCodes, int count) {
  MonoMethodSignature* signature = mono_method_signature(method);
  if (static_cast<int>(mono_signature_get_param_count(signature)) != count - 1) return false;
  if (mono_type_get_type(mono_signature_get_return_type(signature)) != typeCodes[0]) return false;
  void* iterator = nullptr;
  for (int i = 1; i < count; ++i) {
    MonoType* parameter = mono_signature_get_params(signature, &iterator);
    // A by-reference parameter reports the type code of its element, so the code alone would let
    // `ref int` pass as int.
    if (mono_type_is_byref(parameter) || mono_type_get_type(parameter) != typeCodes[i])
      return false;
  }
  return true;
}

}  // namespace

bool Fits(const ScriptMethod& method, const int* typeCodes, int count) {
  auto state = method.Owner();
  // These early exits come before any metadata is read, which is possible only inside the live
  // domain.
  if (!state || !method.Method()) return false;
  DomainScope scope(*state);
  if (!scope) return false;
  MonoMethod* monoMethod = method.Method();
  const std::string name = MethodName(monoMethod);
  if (!(mono_method_get_flags(monoMethod, nullptr) & MONO_METHOD_ATTR_STATIC)) {
    engine::Debug::LogError("fast path for " + name + ": only static methods are supported");
    return false;
  }
  if (!SignatureIs(monoMethod, typeCodes, count)) {
    engine::Debug::LogError("fast path for " + name + ": the signature does not match");
    return false;
  }
  if (HasOpenTypeParameters(monoMethod)) {
    engine::Debug::LogError("fast path for " + name + ": it has open type parameters");
    return false;
  }
  return true;
}

bool InitializeDeclaringType(const ScriptMethod& method) {
  return InitializeType(mono_method_get_class(method.Method()),
                        "script call " + MethodName(method.Method()));
}

FastGuard Guard(const ScriptMethod& method, const int* typeCodes, int count) {
  // The empty guard makes FastMethod::Run take the mono_runtime_invoke path.
  if (Runtime::Mode() == ExecutionMode::Interpreter) return {};
  // The owner is dereferenced unchecked: call this only after Fits has returned true.
  auto state = method.Owner();
  DomainScope scope(*state);
  return scope ? FastGuard::Prepare(*state, method.Method(), typeCodes, count) : FastGuard();
}

MonoObject* Invoke(MonoMethod* method, void** arguments, MonoObject** exception) {
  return mono_runtime_invoke(method, nullptr, arguments, exception);
}

// The pointer leads into the boxed object, so the caller copies the value out at once.
const void* Unbox(MonoObject* boxed) {
  return mono_object_unbox(boxed);
}

void ReportException(const ScriptMethod& method, MonoObject* exception) {
  LogManagedException("script call " + MethodName(method.Method()), exception);
}

void ReportWrongScope(const ScriptMethod& method) {
  // The method's metadata is gone with a disposed domain: name it only from inside its domain.
  std::string name = method.Method() ? "a method of a disposed domain" : "?";
  if (auto state = method.Owner(); state && method.Method()) {
    DomainScope own(*state);
    if (own) name = MethodName(method.Method());
  }
  engine::Debug::LogError("fast path for " + name +
                          ": called outside a scope of its domain, or without a method");
}

}  // namespace script::fast_method_detail
