/*
 * Runs one script method through mono_runtime_invoke and reports the outcome as a status with a
 * value. InvokeMethod checks the instance, settles which override runs, converts the arguments for
 * that override, and invokes it under a FirstCallGuard. Callable is consulted only while the
 * method counts as never called. The result is converted after the guard has ended.
 */
#include "platform/script/Invocation.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include "platform/device/Debug.h"
#include "platform/script/CallReadiness.h"
#include "platform/script/DomainState.h"
#include "platform/script/FirstCallGuard.h"
#include "platform/script/ManagedException.h"
#include "platform/script/Marshal.h"

namespace script {
namespace {

// Checked before the first call of each method: what Mono cannot call without ending the process
// is refused (logged) with the status it gets.
bool Callable(MonoMethod* method, InvokeStatus& refusal) {
  // This test comes first, so no type initializer runs for a method that would be refused anyway.
  if (HasOpenTypeParameters(method)) {
    engine::Debug::LogError("script call " + MethodName(method) +
                            ": it has open type parameters and cannot be called");
    refusal = InvokeStatus::BadArguments;
    return false;
  }
  if (!InitializeType(mono_method_get_class(method), "script call " + MethodName(method))) {
    // A failed type initializer counts as script code that threw, not as a bad argument.
    refusal = InvokeStatus::Threw;
    return false;
  }
  return true;
}

}  // namespace

std::string MethodName(MonoMethod* method) {
  char* name = mono_method_full_name(method, true);
  std::string out = name ? name : "?";
  // Mono allocates the name, so it is copied into `out` before being freed here.
  mono_free(name);
  return out;
}

InvokeResult InvokeMethod(const std::shared_ptr<DomainState>& state, MonoMethod* method,
                          MonoObject* target, const std::vector<ScriptValue>& arguments,
                          bool exact) {
  const bool isStatic = (mono_method_get_flags(method, nullptr) & MONO_METHOD_ATTR_STATIC) != 0;
  if (!isStatic && !target) {
    engine::Debug::LogError("script call " + MethodName(method) + ": no instance given");
    return {InvokeStatus::BadArguments, {}};
  }
  // Mono would run the method on any object: on one of another type it reads and writes beyond it.
  if (!isStatic && !mono_object_isinst(target, mono_method_get_class(method))) {
    engine::Debug::LogError("script call " + MethodName(method) + ": the instance, of type " +
                            ClassName(mono_object_get_class(target)) + ", is not of its type");
    return {InvokeStatus::BadArguments, {}};
  }
  void* self = nullptr;
  if (!isStatic) {
    // From here on `method` is the override, and the signature, the first-call state and the
    // logged name all follow it.
    if (!exact) method = mono_object_get_virtual_method(target, method);
    MonoClass* declaring = mono_method_get_class(method);
    // Methods of a struct expect a pointer to its unboxed data. The declaring class is read after
    // dispatch: a struct that inherits ToString from System.ValueType resolves to a method of a
    // reference class and gets the box itself.
    self = mono_class_is_valuetype(declaring) ? mono_object_unbox(target) : target;
  }
  MonoMethodSignature* signature = mono_method_signature(method);
  ArgumentBuffer buffer;  // on the C stack: the GC sees the argument objects
  std::string error;
  if (!buffer.Fill(*state, signature, arguments, error)) {
    engine::Debug::LogError("script call " + MethodName(method) + ": " + error);
    return {InvokeStatus::BadArguments, {}};
  }
  MonoObject* exception = nullptr;
  MonoObject* result = nullptr;
  {
    // The inner block ends the guard, and with it the first-call lock, before a thrown exception
    // is described, since that runs managed code again.
    FirstCallGuard first(*state, method);
    InvokeStatus refusal = InvokeStatus::Ok;
    if (first.IsFirst() && !Callable(method, refusal)) {
      // Without the cancel the destructor would mark the method as called, and the next call would
      // skip Callable and reach Mono.
      first.Cancel();
      return {refusal, {}};
    }
    result = mono_runtime_invoke(method, self, buffer.Pointers(), &exception);
  }
  if (exception) {
    LogManagedException("script call " + MethodName(method), exception);
    return {InvokeStatus::Threw, {}};
  }
  // The declared return type goes along because it, not the boxed object, decides how a primitive
  // result is read.
  return {InvokeStatus::Ok, FromManaged(state, mono_signature_get_return_type(signature), result)};
}

}  // namespace script
