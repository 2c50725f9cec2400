/*
 * Prepares a guard for calling a script method by a direct code pointer. Prepare loads the
 * embedded guard assembly into the domain once, picks the guard class that fits the method's type
 * codes, has its Add method store a delegate for the method, and compiles its Call method. The
 * result pairs the delegate's slot with the compiled code. One mutex serializes all of this across
 * domains.
 */
#include "platform/script/FastGuard.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include "platform/device/Debug.h"
#include "platform/script/AssemblyImage.h"
#include "platform/script/DomainState.h"
#include "platform/script/FirstCallGuard.h"
#include "platform/script/ImageLoader.h"
#include "platform/script/Invocation.h"
#include "platform/script/ManagedException.h"

extern "C" const unsigned char fast_path_guards_dll[], fast_path_guards_dll_end[];

namespace script {
namespace {

// Serializes loading the guard assembly and making slots, across domains (rare, at set-up).
std::mutex g_prepareMutex;

// Null for any other type code makes GuardTypeName return an empty name, which Prepare reports as
// a signature without a guard.
const char* ManagedTypeName(int typeCode) {
  switch (typeCode) {
    case MONO_TYPE_BOOLEAN:
      return "System.Boolean";
    case MONO_TYPE_I4:
      return "System.Int32";
    case MONO_TYPE_I8:
      return "System.Int64";
    case MONO_TYPE_R4:
      return "System.Single";
    case MONO_TYPE_R8:
      return "System.Double";
    default:
      return nullptr;
  }
}

// "FastPath.VoidGuard", "FastPath.Guard`2[System.Int32,System.Int32]": parameters, then result.
std::string GuardTypeName(const int* typeCodes, int count) {
  // typeCodes[0] is the result and the rest are parameters, so count must be at least 1. Codes
  // {I4, I8} give "FastPath.Guard`2[System.Int64,System.Int32]"; {VOID, I4} gives
  // "FastPath.VoidGuard`1[System.Int32]".
  std::vector<int> arguments(typeCodes + 1, typeCodes + count);
  if (typeCodes[0] != MONO_TYPE_VOID) arguments.push_back(typeCodes[0]);
  std::string name = typeCodes[0] == MONO_TYPE_VOID ? "FastPath.VoidGuard" : "FastPath.Guard";
  if (arguments.empty()) return name;
  name.append("`").append(std::to_string(arguments.size())).append("[");
  for (size_t i = 0; i < arguments.size(); ++i) {
    const char* argument = ManagedTypeName(arguments[i]);
    if (!argument) return {};
    name.append(i ? "," : "").append(argument);
  }
  return name.append("]");
}

MonoImage* GuardImage(DomainState& state) {
  // Runs under g_prepareMutex, which guards the cached image. A failed load leaves it null, so the
  // next Prepare tries again.
  if (state.fastPathGuards) return state.fastPathGuards;
  const auto* bytes = reinterpret_cast<const std::byte*>(fast_path_guards_dll);
  const AssemblyImage image{
      "FastPathGuards.dll",
      {bytes, static_cast<size_t>(fast_path_guards_dll_end - fast_path_guards_dll)},
      {}};
  if (MonoAssembly* assembly = LoadLayerImage(state, image)) {
    state.fastPathGuards = mono_assembly_get_image(assembly);
  }
  return state.fastPathGuards;
}

// The name is taken by value because Mono's parser wants a writable buffer; the caller's copy
// stays intact for its log message.
MonoClass* GuardClass(MonoImage* image, std::string typeName) {
  MonoType* type =
      typeName.empty() ? nullptr : mono_reflection_type_from_name(typeName.data(), image);
  return type ? mono_class_from_mono_type(type) : nullptr;
}

// The slot of `method`'s delegate in the guard, or -1 (logged).
int32_t AddTarget(DomainState& state, MonoMethod* add, MonoMethod* method,
                  const std::string& what) {
  // Add receives the method as a reflection object, which must belong to this state's domain.
  void* arguments[] = {mono_method_get_object(state.domain, method, nullptr)};
  if (!arguments[0]) {
    engine::Debug::LogError(what + ": no reflection object for the method");
    return -1;
  }
  MonoObject* exception = nullptr;
  MonoObject* slot = mono_runtime_invoke(add, nullptr, arguments, &exception);
  if (exception) {
    LogManagedException(what + ": making the guard's delegate", exception);
    return -1;
  }
  // Add returns a boxed int, so the slot number has to be unboxed.
  return slot ? *static_cast<const int32_t*>(mono_object_unbox(slot)) : -1;
}

}  // namespace

FastGuard FastGuard::Prepare(DomainState& state, MonoMethod* method, const int* typeCodes,
                             int count) {
  const std::string what = "fast path for " + MethodName(method);
  std::lock_guard lock(g_prepareMutex);
  MonoImage* image = GuardImage(state);
  if (!image) return {};
  const std::string typeName = GuardTypeName(typeCodes, count);
  MonoClass* klass = GuardClass(image, typeName);
  MonoMethod* add = klass ? mono_class_get_method_from_name(klass, "Add", 1) : nullptr;
  // count includes the result, so Call takes the method's parameters plus two more: for {I4, I8},
  // count is 2 and Call has 3.
  MonoMethod* call = klass ? mono_class_get_method_from_name(klass, "Call", count + 1) : nullptr;
  if (!add || !call) {
    engine::Debug::LogError(what + ": there is no guard " +
                            (typeName.empty() ? std::string("for its signature") : typeName));
    return {};
  }
  FirstCallGuard first(state, call);  // compiles per-domain code
  FastGuard guard;
  guard.slot = AddTarget(state, add, method, what);
  // A negative slot ends here without a further message, before Call is compiled.
  if (guard.slot < 0) return {};
  guard.code = mono_compile_method(call);
  // When compilation fails, the guard is still returned with its slot set and code null, so code
  // has to be checked before use.
  if (!guard.code) engine::Debug::LogError(what + ": the guard " + typeName + " did not compile");
  return guard;
}

}  // namespace script
