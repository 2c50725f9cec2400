#include "platform/script/FastMethod.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/object.h>

#include "platform/device/Debug.h"
#include "platform/script/DomainState.h"
#include "platform/script/Invocation.h"
#include "platform/script/ManagedException.h"

namespace script::fast_method_detail {
namespace {

bool SignatureIs(MonoMethod* method, const int* typeCodes, int count) {
  MonoMethodSignature* signature = mono_method_signature(method);
  if (static_cast<int>(mono_signature_get_param_count(signature)) != count - 1) return false;
  if (mono_type_get_type(mono_signature_get_return_type(signature)) != typeCodes[0]) return false;
  void* iterator = nullptr;
  for (int i = 1; i < count; ++i) {
    MonoType* parameter = mono_signature_get_params(signature, &iterator);
    if (mono_type_is_byref(parameter) || mono_type_get_type(parameter) != typeCodes[i])
      return false;
  }
  return true;
}

}  // namespace

void* Thunk(const ScriptMethod& method, const int* typeCodes, int count) {
  auto state = method.Owner();
  if (!state || !method.Method()) return nullptr;
  DomainScope scope(*state);
  if (!scope) return nullptr;
  MonoMethod* monoMethod = method.Method();
  const std::string name = MethodName(monoMethod);
  if (!(mono_method_get_flags(monoMethod, nullptr) & MONO_METHOD_ATTR_STATIC)) {
    engine::Debug::LogError("fast path for " + name + ": only static methods are supported");
    return nullptr;
  }
  if (!SignatureIs(monoMethod, typeCodes, count)) {
    engine::Debug::LogError("fast path for " + name + ": the signature does not match");
    return nullptr;
  }
  return mono_method_get_unmanaged_thunk(monoMethod);
}

void ReportException(const ScriptMethod& method, MonoException* exception) {
  LogManagedException("script call " + MethodName(method.Method()),
                      reinterpret_cast<MonoObject*>(exception));
}

void ReportWrongScope(const ScriptMethod& method) {
  engine::Debug::LogError("fast path for " +
                          (method.Method() ? MethodName(method.Method()) : std::string("?")) +
                          ": called outside a scope of its domain, or without a method");
}

}  // namespace script::fast_method_detail
