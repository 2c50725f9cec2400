#pragma once
// The cached fast path for calling one static script method many times, inside a DomainScope of
// its domain. With the JIT it calls the compiled code of a managed guard (FastGuard); in
// interpreter mode, where every other entry costs more, it invokes the cached method through the
// runtime. No lookups and no value conversion happen per call. Exceptions are caught and logged;
// the result is then a default value. At most four parameters.
//
//   script::FastMethod<void()> tick(type.Method("Tick", 0));
//   script::DomainScope scope(*domain);
//   for (...) tick(scope);

#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include <mono/metadata/object-forward.h>

#include "platform/script/DomainScope.h"
#include "platform/script/DomainState.h"
#include "platform/script/FastGuard.h"
#include "platform/script/FirstCallGuard.h"
#include "platform/script/ScriptMethod.h"

namespace script {
namespace fast_method_detail {

// Whether `method` is static with exactly the signature `typeCodes` (Mono type codes, result
// first) and callable (no open type parameters); logs why not.
bool Fits(const ScriptMethod& method, const int* typeCodes, int count);
// Runs the type initializer of the method's type before its first call; false (logged) when it
// throws.
bool InitializeDeclaringType(const ScriptMethod& method);
// The guard in JIT mode, empty in interpreter mode.
FastGuard Guard(const ScriptMethod& method, const int* typeCodes, int count);
MonoObject* Invoke(MonoMethod* method, void** arguments, MonoObject** exception);
const void* Unbox(MonoObject* boxed);
void ReportException(const ScriptMethod& method, MonoObject* exception);
void ReportWrongScope(const ScriptMethod& method);

template <class T>
constexpr int TypeCode();
template <>
constexpr int TypeCode<void>() {
  return 0x01;
}
template <>
constexpr int TypeCode<bool>() {
  return 0x02;
}
template <>
constexpr int TypeCode<int32_t>() {
  return 0x08;
}
template <>
constexpr int TypeCode<int64_t>() {
  return 0x0a;
}
template <>
constexpr int TypeCode<float>() {
  return 0x0c;
}
template <>
constexpr int TypeCode<double>() {
  return 0x0d;
}

}  // namespace fast_method_detail

template <class Signature>
class FastMethod;

template <class R, class... A>
class FastMethod<R(A...)> {
  static_assert(sizeof...(A) <= 4, "the fast path takes at most four parameters");

 public:
  FastMethod() = default;
  explicit FastMethod(ScriptMethod method) : method_(std::move(method)) {
    static constexpr int codes[] = {fast_method_detail::TypeCode<R>(),
                                    fast_method_detail::TypeCode<A>()...};
    constexpr int count = static_cast<int>(sizeof...(A) + 1);
    if (!fast_method_detail::Fits(method_, codes, count)) return;
    guard_ = fast_method_detail::Guard(method_, codes, count);
    serial_ = method_.Owner()->serial;
    usable_ = true;
  }
  FastMethod(const FastMethod& other)
      : method_(other.method_),
        guard_(other.guard_),
        serial_(other.serial_),
        usable_(other.usable_) {}

  explicit operator bool() const { return usable_; }

  // Domains are told apart by serial: a later domain's state may take a freed state's address.
  R operator()(const DomainScope& scope, A... arguments) const {
    if (!usable_ || !scope || scope.State()->serial != serial_) {
      fast_method_detail::ReportWrongScope(method_);
      return R();
    }
    if (called_.load(std::memory_order_relaxed)) return Call(arguments...);
    FirstCallGuard first(*scope.State(), method_.Method());
    if (!fast_method_detail::InitializeDeclaringType(method_)) {
      first.Cancel();
      return R();
    }
    called_.store(true, std::memory_order_relaxed);
    return Call(arguments...);
  }

 private:
  using GuardCode = R (*)(int32_t, A..., MonoObject**);

  R Call(A... arguments) const {
    MonoObject* exception = nullptr;
    if constexpr (std::is_void_v<R>) {
      Run(exception, arguments...);
      if (exception) fast_method_detail::ReportException(method_, exception);
    } else {
      R result = Run(exception, arguments...);
      if (!exception) return result;
      fast_method_detail::ReportException(method_, exception);
      return R();
    }
  }

  R Run(MonoObject*& exception, A... arguments) const {
    if (guard_)
      return reinterpret_cast<GuardCode>(guard_.code)(guard_.slot, arguments..., &exception);
    void* slots[sizeof...(A) + 1] = {&arguments...};
    MonoObject* boxed = fast_method_detail::Invoke(method_.Method(), slots, &exception);
    if constexpr (std::is_void_v<R>) {
      (void)boxed;
    } else {
      return exception ? R() : *static_cast<const R*>(fast_method_detail::Unbox(boxed));
    }
  }

  ScriptMethod method_;
  FastGuard guard_;
  uint64_t serial_ = 0;
  bool usable_ = false;
  mutable std::atomic<bool> called_{false};
};

}  // namespace script
